#pragma once

#include "core/ProgressFile.h"
#include "core/Services.h"

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

namespace sseugi {

// Export and import of the learner's progress, as the Progress and Settings screens offer them.
// A button asks for a file (chooseExportFile, chooseImportFile: the screen's file dialog opens),
// and the dialog hands the file chosen back (exportChosen, importChosen). An import is read and
// checked whole first; the learner is told why a file is refused, or what it holds and asked
// whether it replaces the progress on this device; only then is anything replaced.
class ProgressTransfer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screens that offer it")
    // What the save dialog proposes: "sseugi-progress-2026-12-31.json".
    Q_PROPERTY(QString suggestedName READ suggestedName NOTIFY chooseExportFile)
    // Where the dialogs open: the learner's documents folder, unless another is set.
    Q_PROPERTY(QUrl startFolder READ startFolder WRITE setStartFolder NOTIFY startFolderChanged)

public:
    explicit ProgressTransfer(QObject* parent = nullptr);
    void init(const Services& services) { m_services = services; }

    QString suggestedName() const;
    QUrl startFolder() const;
    void setStartFolder(const QUrl& folder);

    Q_INVOKABLE void OnClickExportButton();
    Q_INVOKABLE void OnClickImportButton();
    // The dialogs' answers: a local file, or nothing when the learner cancelled.
    Q_INVOKABLE void exportChosen(const QUrl& file);
    Q_INVOKABLE void importChosen(const QUrl& file);

    // The work behind the answers, without a dialog. exportTo writes the whole progress
    // atomically (false and *error when it cannot); importFrom reads and checks the file and
    // asks the learner to confirm (true) or says why it was refused (false).
    bool exportTo(const QString& path, QString* error = nullptr);
    bool importFrom(const QString& path);
    // The confirmation's answer: the checked record replaces the learner's.
    void confirmImport(int buttonIndex);

signals:
    void chooseExportFile();
    void startFolderChanged();
    void chooseImportFile();
    void exported(const QString& path);
    void imported(const QString& backupPath);
    void refused(int refusal);

private:
    QString loc(const char* tag) const;
    void tell(const QString& header, const QString& body);

    Services m_services;
    // The record read from the file, waiting for the learner's word.
    std::optional<Userdata> m_pending;
    QUrl m_startFolder;
};

} // namespace sseugi
