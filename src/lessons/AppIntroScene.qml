import QtQuick
import Sseugi

PagedScreen {
    tagPrefix: "APPINTRO_PAGE"
    finishTag: "BTN_START"
    controller: AppIntroManager { pageCount: 4 }

    AppButton {
        objectName: "skipButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.margins: 24
        tag: "BTN_SKIP"
        onClicked: AppManager.OnClickSkipIntroButton()
    }
}
