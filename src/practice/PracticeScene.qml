import QtQuick
import Sseugi

// The practice quiz: the letter asked (script and romanisation) between the corner buttons, the
// questions' counter, the drawing test filling the middle, and at the bottom, within a thumb's
// reach, the three hints and pass and give up (or Continue once an answer is shown).
SceneFrame {
    id: frame
    controller: PracticeManager { id: ctrl }
    laysOutAcross: true
    // The learner's finished strokes in a grey that stands out on the white area; the stroke
    // being drawn keeps the panel's blue.
    Component.onCompleted: ctrl.PracticeDrawManager.PrevStrokeColor = "#A59D93"

    TextLabel { id: bookmarkName; tag: "MENU_BOOKMARK"; visible: false }

    AppButton {
        objectName: "bookmarkButton"
        // Beside the frame's menu button, never over it.
        x: 24 + 96 + 16
        y: 24
        implicitWidth: 96
        text: "↩"
        activeFocusOnTab: true
        Accessible.name: bookmarkName.text
        Accessible.onPressAction: ctrl.OnClickBookmarkButton()
        Keys.onReturnPressed: ctrl.OnClickBookmarkButton()
        Keys.onEnterPressed: ctrl.OnClickBookmarkButton()
        Keys.onSpacePressed: ctrl.OnClickBookmarkButton()
        onClicked: ctrl.OnClickBookmarkButton()
    }

    Column {
        id: question
        objectName: "practiceQuestion"
        // Between the buttons of the top left and the settings button; across, above the column
        // beside the drawing area only.
        readonly property real leftEdge: 24 + 2 * (96 + 16)
        readonly property real rightEdge: parent.width - (24 + 96 + 16)
        x: frame.across ? Math.max(leftEdge, test.columnX) : leftEdge
        y: 20
        width: (frame.across ? Math.min(rightEdge, test.columnX + test.columnWidth) : rightEdge) - x
        spacing: 2
        Accessible.role: Accessible.StaticText
        Accessible.name: prompt.plainText + ": " + (script.visible ? script.plainText + " " : "")
                         + romaji.plainText
        TextLabel {
            id: prompt
            width: parent.width
            tag: "PRACTICE_QUESTION"
            Accessible.ignored: true
            color: Theme.softInk
            font.pixelSize: 26
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 18
            TextLabel {
                id: script
                anchors.baseline: romaji.baseline
                objectName: "scriptLabel"
                Accessible.ignored: true
                tag: ctrl.HangulLabel.active ? "MENU_HANGUL"
                     : ctrl.KataLabel.active ? "MENU_KATAKANA" : "MENU_HIRAGANA"
                visible: ctrl.HangulLabel.active || ctrl.KataLabel.active || ctrl.HiraLabel.active
                color: Theme.softInk
                wrapMode: Text.NoWrap
            }
            RichLabel {
                id: romaji
                objectName: "romajiLabel"
                Accessible.ignored: true
                node: ctrl.RomajiLabel
                // A word's meaning can be long ("nouilles instantanées"): it takes a smaller size
                // to stay on the line, whole.
                font.pixelSize: Math.max(28, Math.min(64, Math.floor(
                    64 * (question.width - (script.visible ? script.width + 18 : 0))
                    / Math.max(1, fullSize.advanceWidth))))
                font.bold: true
                wrapMode: Text.NoWrap
                TextMetrics {
                    id: fullSize
                    font.pixelSize: 64
                    font.bold: true
                    font.family: romaji.font.family
                    text: romaji.plainText
                }
            }
        }
    }

    CounterView {
        objectName: "progCounter"
        // Across, over the column beside the drawing area.
        x: frame.across ? test.columnX + (test.columnWidth - width) / 2 : (parent.width - width) / 2
        y: 150
        counter: ctrl.ProgCounter
    }

    PracticeDrawManagerView {
        id: test
        objectName: "practicePanel"
        y: frame.across ? 0 : 190
        width: parent.width
        height: frame.across ? parent.height : bottomBar.y - y - 16
        across: frame.across
        columnTop: 190
        panel: ctrl.PracticeDrawManager
    }

    Column {
        id: bottomBar
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 28
        x: frame.across ? test.columnX : 30
        width: frame.across ? test.columnWidth : parent.width - 60
        spacing: 16
        readonly property real third: (width - 2 * 16) / 3

        Row {
            objectName: "hintPanel"
            // Mirrored for a left hand, like the controls around the drawing area.
            LayoutMirroring.enabled: GlobalSettings.leftHanded
            spacing: 16
            visible: ctrl.HintPanel.active
            scale: ctrl.HintPanel.scaleX
            QuizButton {
                objectName: "hintKeywordButton"
                width: bottomBar.third
                implicitHeight: 88
                node: ctrl.HintKeywordButton
                tag: "POPUP_HINT_KEYWORD_TITLE"
            }
            QuizButton {
                objectName: "hintPrimitivesButton"
                width: bottomBar.third
                implicitHeight: 88
                node: ctrl.HintPrimitivesButton
                tag: "POPUP_HINT_PRIMS_TITLE"
            }
            QuizButton {
                objectName: "hintStoryButton"
                width: bottomBar.third
                implicitHeight: 88
                node: ctrl.HintStoryButton
                tag: "POPUP_HINT_STORY_TITLE"
            }
        }
        Item {
            width: parent.width
            height: 96
            Row {
                anchors.centerIn: parent
                LayoutMirroring.enabled: GlobalSettings.leftHanded
                spacing: 30
                QuizButton {
                    objectName: "passButton"
                    width: (bottomBar.width - 30) / 2
                    node: ctrl.PassButton
                    tag: "PRACTICE_PASS"
                }
                QuizButton {
                    objectName: "giveUpButton"
                    width: ctrl.PassButton.active ? (bottomBar.width - 30) / 2 : bottomBar.width
                    node: ctrl.GiveUpButton
                    tag: "PRACTICE_GIVE_UP"
                }
            }
            QuizButton {
                objectName: "continueButton"
                anchors.fill: parent
                primary: true
                node: ctrl.PracticeDrawManager.ContinueButton
                tag: "BTN_CONTINUE"
                // The one thing to do next takes the keyboard when it appears.
                onVisibleChanged: if (visible) forceActiveFocus()
            }
        }
    }
}
