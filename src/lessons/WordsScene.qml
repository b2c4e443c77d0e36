import QtQuick
import Sseugi

// The "Words" stage after a Hangul lesson: the word to write, its romanisation and meaning, how
// many words are done, and the word's drawing area below; Next takes the place of the area's
// buttons once the word is written. Across, the box stands on the writing hand's side and the
// word heads the column beside it, next to the corner button of that side.
SceneFrame {
    id: frame
    controller: WordsManager { id: ctrl }
    laysOutAcross: true
    readonly property bool leftHanded: GlobalSettings.leftHanded
    CounterTints { counter: ctrl.WordCounter }

    Column {
        id: prompt
        objectName: "wordPrompt"
        // Between the corner buttons, as a header is; across, at the head of the column, clear of
        // the corner button above it.
        x: frame.across ? wordArea.columnX + (frame.leftHanded ? 0 : 130) : 140
        y: 20
        width: frame.across ? wordArea.columnWidth - 130 : frame.width - 280
        spacing: 4
        RichLabel {
            objectName: "wordsTitle"
            width: parent.width
            node: ctrl.TitleLabel
            color: Theme.softInk
            horizontalAlignment: Text.AlignHCenter
        }
        RichLabel {
            objectName: "wordLabel"
            width: parent.width
            node: ctrl.WordLabel
            font.pixelSize: Theme.titleSize
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.NoWrap
        }
        RichLabel {
            objectName: "meaningLabel"
            width: parent.width
            // "gogi · meat": how it sounds and what it means, read as one.
            node: ctrl.MeaningLabel
            horizontalAlignment: Text.AlignHCenter
        }
        CounterView {
            objectName: "wordCounter"
            anchors.horizontalCenter: parent.horizontalCenter
            counter: ctrl.WordCounter
        }
    }

    WordDrawManagerView {
        id: wordArea
        objectName: "wordArea"
        x: 0
        y: frame.across ? 0 : prompt.y + prompt.height + 10
        width: frame.width
        height: frame.across ? frame.height : frame.height - y - 20
        across: frame.across
        panel: ctrl.WordArea
        soundName: ctrl.hasSound ? ctrl.soundName : ""
        onReplayClicked: ctrl.OnClickReplayButton()
        skippable: ctrl.SkipButton.active
        onSkipClicked: ctrl.OnClickSkipButton()
    }

    AppButton {
        id: nextButton
        objectName: "wordsNextButton"
        x: wordArea.x + wordArea.controlsX + (wordArea.controlsWidth - width) / 2
        y: wordArea.y + wordArea.controlsY
        z: 1
        primary: true
        tag: ctrl.lastWord ? "BTN_CONTINUE" : "BTN_NEXT"
        visible: ctrl.NextButton.active
        activeFocusOnTab: true
        // The one thing to do next takes the keyboard when it appears.
        onVisibleChanged: if (visible) forceActiveFocus()
        onClicked: ctrl.OnClickNextButton()
    }
}
