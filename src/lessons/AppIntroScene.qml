import QtQuick
import Sseugi

PagedScreen {
    id: screen
    tagPrefix: "APPINTRO_PAGE"
    finishTag: "BTN_START"
    controller: AppIntroManager { id: ctrl; pageCount: 4 }
    // The first page makes room for the language above its text.
    pageTop: ctrl.languageChoiceShown ? languageChooser.y + languageChooser.height + 40 : 160

    AppButton {
        objectName: "skipButton"
        x: StageLayout.centred(parent.width, width)
        y: 24
        tag: "BTN_SKIP"
        onClicked: AppManager.OnClickSkipIntroButton()
    }

    LanguageChooser {
        id: languageChooser
        objectName: "languageDropdown"
        visible: ctrl.languageChoiceShown
        // Across, at the top of the square beside the page, above the buttons.
        x: screen.across ? screen.leadX + (screen.leadSide - width) / 2 : StageLayout.centred(parent.width, width)
        y: screen.across ? screen.sideTop : 150
        width: Math.min(560, screen.across ? screen.leadSide : parent.width - 120)
        currentIndex: ctrl.LanguageDropdown
        onActivated: index => ctrl.OnValueChangedLanguageDropdown(index)
    }
}
