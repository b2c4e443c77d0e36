import QtQuick
import Sseugi.Widgets

// The interface language: each language by its flag and its name in its own language, in the
// order of the language index, so that a learner finds their own whatever the screen speaks.
ChoiceDropdown {
    options: [
        { name: "English", icon: "image://asset/Pictures/Flags/flag0" },
        { name: "Italiano", icon: "image://asset/Pictures/Flags/flag1" },
        { name: "Português (Brasil)", icon: "image://asset/Pictures/Flags/flag2" },
        { name: "Français", icon: "image://asset/Pictures/Flags/flag3" },
        { name: "Español", icon: "image://asset/Pictures/Flags/flag4" }
    ]
    LocalisedText { id: caption; Component.onCompleted: TextTag = "SETTINGS_LANGUAGE" }
    label: caption.text
}
