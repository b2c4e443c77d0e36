import QtQuick
import Sseugi

SceneFrame {
    controller: AppOutroManager {
        id: ctrl
        rateUrl: "https://sseugi.app/rate"
        promoAppUrl: "https://sseugi.app/kana"
        promoApp2Url: "https://sseugi.app/more"
        partnerCourseUrl: "https://sseugi.app/partner-course"
    }
    // Settings is one of the screen's own buttons.
    showSettingsButton: false

    Flickable {
        x: 60
        y: 100
        width: parent.width - 120
        height: parent.height - 140
        // Room below the last button, so that scrolled to the end it does not touch the edge.
        contentHeight: column.height + 60
        clip: true
        Column {
            id: column
            width: parent.width
            spacing: 36
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                source: "image://asset/Pictures/icon"
                sourceSize.width: 180
                sourceSize.height: 180
                // The title under it names the app.
                Accessible.ignored: true
            }
            TextLabel {
                width: parent.width
                tag: "APPOUTRO_TITLE"
                font.pixelSize: Theme.titleSize
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
            }
            TextLabel {
                width: parent.width
                // The course just finished: Hiragana, Katakana or Hangul.
                tag: ["APPOUTRO_BODY_HIRAGANA", "APPOUTRO_BODY_KATAKANA", "APPOUTRO_BODY"][AppManager.kanaSet] ?? "APPOUTRO_BODY"
            }
            TextLabel { id: xpTitle; tag: "APPOUTRO_XP"; color: Theme.softInk }
            Row {
                width: parent.width
                spacing: 20
                ProgBarView { id: xpBar; width: parent.width - xpLabel.width - parent.spacing; label: xpTitle.plainText; bar: ctrl.HiraProgBar }
                RichLabel {
                    id: xpLabel
                    objectName: "xpLabel"
                    anchors.verticalCenter: xpBar.verticalCenter
                    node: ctrl.XpLabel
                    font.bold: true
                    wrapMode: Text.NoWrap
                }
            }
            Row {
                spacing: 20
                TextLabel { tag: "APPOUTRO_TIME"; color: Theme.softInk }
                RichLabel { objectName: "timeLabel"; node: ctrl.TimeLabel; font.bold: true; wrapMode: Text.NoWrap }
            }
            Column {
                objectName: "wordsPanel"
                width: parent.width
                spacing: 12
                visible: ctrl.WordsPanel.active
                TextLabel { tag: "OUTRO_WORDS_WRITTEN"; color: Theme.softInk }
                RichLabel {
                    objectName: "wordsLabel"
                    width: parent.width
                    node: ctrl.WordsLabel
                    lineHeight: 1.2
                }
            }
            AppButton { width: parent.width; primary: true; tag: "BTN_PRACTICE"; onClicked: ctrl.OnClickPracticeButton() }
            AppButton { objectName: "rateButton"; width: parent.width; tag: "APPOUTRO_RATE"; onClicked: ctrl.OnClickRateButton() }
            AppButton { width: parent.width; tag: "APPOUTRO_PROMO1"; onClicked: ctrl.OnClickPromoAppButton() }
            AppButton { width: parent.width; tag: "APPOUTRO_PROMO2"; onClicked: ctrl.OnClickPromoApp2Button() }
            AppButton { width: parent.width; tag: "APPOUTRO_PARTNER"; onClicked: ctrl.OnClickPartnerCourseButton() }
            AppButton { width: parent.width; tag: "MENU_SETTINGS"; onClicked: AppManager.OnClickSettingsButton() }
        }
    }
}
