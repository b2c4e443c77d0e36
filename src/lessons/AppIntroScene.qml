import QtQuick
import Sseugi

PagedScreen {
    tagPrefix: "APPINTRO_PAGE"
    finishTag: "BTN_START"
    controller: AppIntroManager { id: ctrl; pageCount: 4 }
    // The first page makes room for the language above its text.
    pageTop: ctrl.languageChoiceShown ? languageChooser.y + languageChooser.height + 40 : 160

    AppButton {
        objectName: "skipButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.margins: 24
        tag: "BTN_SKIP"
        onClicked: AppManager.OnClickSkipIntroButton()
    }

    LanguageChooser {
        id: languageChooser
        objectName: "languageDropdown"
        visible: ctrl.languageChoiceShown
        anchors.horizontalCenter: parent.horizontalCenter
        y: 150
        width: Math.min(560, parent.width - 120)
        currentIndex: ctrl.LanguageDropdown
        onActivated: index => ctrl.OnValueChangedLanguageDropdown(index)
    }
}
