import QtQuick
import Sseugi

// The course's end: the app's picture and title, the closing words, the experience and the time
// the course took, the words written, and the ways on. Across, the picture, the title, the
// experience and the time stand in the square on the left; the words and the buttons scroll in
// the column beside it.
SceneFrame {
    id: frame
    controller: AppOutroManager {
        id: ctrl
        rateUrl: "https://sseugi.app/rate"
        promoAppUrl: "https://sseugi.app/kana"
        promoApp2Url: "https://sseugi.app/more"
        partnerCourseUrl: "https://sseugi.app/partner-course"
    }
    // Settings is one of the screen's own buttons.
    showSettingsButton: false
    laysOutAcross: true

    Column {
        id: side
        x: frame.leadX + 30
        y: StageLayout.cornerBand
        width: frame.leadSide - 30
        spacing: 28
        TurnSlot { id: acrossHead; width: parent.width }
        TurnSlot { id: acrossStats; width: parent.width }
    }

    Flickable {
        id: page
        objectName: "outroPage"
        x: frame.across ? frame.restX : 60
        y: frame.across ? StageLayout.cornerBand : 100
        width: frame.across ? frame.restWidth - 30 : parent.width - 120
        height: parent.height - y - (frame.across ? 30 : 40)
        // Room below the last button, so that scrolled to the end it does not touch the edge.
        contentHeight: column.height + 60
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        FocusInView { flickable: page; blocks: column }
        Column {
            id: column
            width: parent.width
            spacing: 36
            TurnSlot {
                id: uprightHead
                width: parent.width
                Column {
                    parent: frame.across ? acrossHead : uprightHead
                    width: parent.width
                    spacing: frame.across ? 28 : 36
                    Image {
                        readonly property real iconSide: frame.across ? 150 : 180
                        anchors.horizontalCenter: parent.horizontalCenter
                        source: "image://asset/Pictures/icon"
                        sourceSize.width: iconSide
                        sourceSize.height: iconSide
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
                }
            }
            TextLabel {
                width: parent.width
                // The course just finished: Hiragana, Katakana or Hangul.
                tag: ["APPOUTRO_BODY_HIRAGANA", "APPOUTRO_BODY_KATAKANA", "APPOUTRO_BODY"][AppManager.kanaSet] ?? "APPOUTRO_BODY"
            }
            TurnSlot {
                id: uprightStats
                width: parent.width
                Column {
                    parent: frame.across ? acrossStats : uprightStats
                    width: parent.width
                    spacing: frame.across ? 28 : 36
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
                }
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
            AppButton { objectName: "outroSettingsButton"; width: parent.width; tag: "MENU_SETTINGS"; onClicked: AppManager.OnClickSettingsButton() }
        }
    }
}
