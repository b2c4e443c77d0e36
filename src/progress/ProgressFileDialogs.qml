import QtQuick
import QtQuick.Dialogs
import Sseugi

// The file dialogs of the export and the import: the transfer asks for a file, the dialog hands
// the one chosen back to it, and a cancelled dialog hands nothing.
Item {
    id: root
    required property ProgressTransfer transfer
    readonly property string filter: AppManager.LocIndex >= 0
        ? AppManager.GetLoc("PROGRESS_FILE_KIND") + " (*.json)" : "*.json"

    FileDialog {
        id: exportDialog
        objectName: "exportFileDialog"
        fileMode: FileDialog.SaveFile
        title: AppManager.LocIndex >= 0 ? AppManager.GetLoc("EXPORT_DIALOG_TITLE") : ""
        nameFilters: [root.filter]
        defaultSuffix: "json"
        currentFolder: root.transfer.startFolder
        onAccepted: root.transfer.exportChosen(selectedFile)
    }
    FileDialog {
        id: importDialog
        objectName: "importFileDialog"
        fileMode: FileDialog.OpenFile
        title: AppManager.LocIndex >= 0 ? AppManager.GetLoc("IMPORT_DIALOG_TITLE") : ""
        nameFilters: [root.filter]
        currentFolder: root.transfer.startFolder
        onAccepted: root.transfer.importChosen(selectedFile)
    }
    Connections {
        target: root.transfer
        function onChooseExportFile() {
            exportDialog.selectedFile = root.transfer.startFolder + "/" + root.transfer.suggestedName
            exportDialog.open()
        }
        function onChooseImportFile() { importDialog.open() }
    }
}
