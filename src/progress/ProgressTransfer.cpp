/*
 * Writes the learner's progress to a JSON file and reads it back in, reporting the outcome in a
 * dialog. The button handlers only emit a signal; the work starts when a chosen URL comes back to
 * exportChosen or importChosen. An export is done in one go. An import takes two steps: importFrom
 * parks the checked record in m_pending, and confirmImport takes it out when the prompt is
 * answered. Both need the app that init supplies, and without it exportTo and importFrom return
 * false.
 */
#include "progress/ProgressTransfer.h"

#include "core/AppManager.h"
#include "core/Localisation.h"
#include "core/UserdataStore.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/SafeFile.h"
#include "widgets/AlertDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

namespace sseugi {

ProgressTransfer::ProgressTransfer(QObject* parent) : QObject(parent) {}

// Without an app the tag itself comes back with a question mark, as in "BTN_OK?".
QString ProgressTransfer::loc(const char* tag) const {
    const QString t = QString::fromLatin1(tag);
    return m_services.app ? m_services.app->GetLoc(t) : t + QLatin1Char('?');
}

// The ISO form of the date is the same in every locale, holds no slash or colon, and makes the
// files sort by day.
QString ProgressTransfer::suggestedName() const {
    return QStringLiteral("sseugi-progress-%1.json").arg(Clock::now().date().toString(Qt::ISODate));
}

void ProgressTransfer::setStartFolder(const QUrl& folder) {
    if (folder == m_startFolder)
        return;
    m_startFolder = folder;
    emit startFolderChanged();
}

// The fallback is worked out on each call and not stored: the documents folder, or the home folder
// where the platform names none.
QUrl ProgressTransfer::startFolder() const {
    if (!m_startFolder.isEmpty())
        return m_startFolder;
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QUrl::fromLocalFile(docs.isEmpty() ? QDir::homePath() : docs);
}

void ProgressTransfer::tell(const QString& header, const QString& body) {
    if (AppManager* app = m_services.app)
        AlertDialog::CreateFromTemplate(app->overlay())
            ->Show(header, body, QStringList{loc("BTN_OK")}, nullptr);
}

// The signal is also the NOTIFY of suggestedName, so a QML binding to the name reads it again here
// and gets the current date.
void ProgressTransfer::OnClickExportButton() {
    emit chooseExportFile();
}

void ProgressTransfer::OnClickImportButton() {
    emit chooseImportFile();
}

void ProgressTransfer::exportChosen(const QUrl& file) {
    if (file.isEmpty())
        return;
    // A URL that is not a local file goes on as its text. Below, "backup" becomes "backup.json",
    // while "backup.txt" keeps its name.
    QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    // A name typed without its kind of file gets it, so that the import dialog lists it.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".json");
    QString error;
    if (exportTo(path, &error)) {
        tell(loc("EXPORT_DONE_HEADER"),
             loc("EXPORT_DONE_BODY").replace(QLatin1String("<FILE>"), QFileInfo(path).fileName()));
    } else {
        qCWarning(lcApp).noquote() << "progress not exported to" << path + ":" << error;
        tell(loc("EXPORT_FAILED_HEADER"), loc("EXPORT_FAILED_BODY"));
    }
}

bool ProgressTransfer::exportTo(const QString& path, QString* error) {
    // Lets each refusal below store its reason and return false in one statement; error may be
    // null.
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    AppManager* app = m_services.app;
    if (!app)
        return fail(QStringLiteral("no record"));
    // Made absolute first, so that a relative path can be compared with the record's folder.
    const QString target = QFileInfo(path).absoluteFilePath();
    // The record itself, or its folder's own files, are never the place for a copy.
    if (QFileInfo(target).absolutePath() == QFileInfo(app->record().filepath()).absolutePath())
        return fail(QStringLiteral("the record's own folder"));
    if (const QString problem = writeTargetProblem(target); !problem.isEmpty())
        return fail(target + QLatin1Char(' ') + problem);
    // A failed write leaves its reason in error, and exported is emitted only after the write has
    // succeeded.
    if (!UserdataFile::write(target, ProgressFile::serialize(app->userdata(), Clock::now()), error))
        return false;
    qCInfo(lcApp).noquote() << "progress exported to" << target;
    emit exported(target);
    return true;
}

void ProgressTransfer::importChosen(const QUrl& file) {
    if (file.isEmpty())
        return;
    importFrom(file.isLocalFile() ? file.toLocalFile() : file.toString());
}

bool ProgressTransfer::importFrom(const QString& path) {
    AppManager* app = m_services.app;
    if (!app)
        return false;
    // Drops a record still waiting from an earlier file, so that a refusal below leaves nothing
    // for a later answer to adopt.
    m_pending.reset();
    const ProgressFile::ReadResult r = ProgressFile::read(path, app->course());
    if (!r.record) {
        qCWarning(lcApp).noquote() << "progress not imported from" << path + ":" << r.detail;
        const QLocale locale = Localisation::localeOf(app->LocIndex());
        tell(loc("IMPORT_REFUSED_HEADER"),
             app->GetLoc(ProgressFile::refusalTag(r.refusal))
                     .replace(QLatin1String("<N>"), locale.toString(qlonglong(r.reviews)))
                     .replace(QLatin1String("<MAX>"), locale.toString(ProgressFile::MaxReviews)) +
                 QStringLiteral("\n\n") + loc("IMPORT_NOTHING_CHANGED"));
        emit refused(int(r.refusal));
        return false;
    }
    m_pending = r.record;
    const QLocale locale = Localisation::localeOf(app->LocIndex());
    // Only letters with XP count: entries of 0, 5 and 12 give 2 letters and 17 XP. A record
    // without progress shows zeros.
    int letters = 0;
    qint64 xp = 0;
    if (r.record->progress)
        for (const CharProg& p : *r.record->progress)
            if (p.exp > 0) {
                ++letters;
                xp += p.exp;
            }
    // The day is shown in the learner's own time zone; a file without a valid date gets a question
    // mark.
    const QString when =
        r.exported.isValid()
            ? Localisation::formatDate(r.exported.toLocalTime().date(), app->LocIndex())
            : QStringLiteral("?");
    // The dialog belongs to the overlay, not to this object, and may outlive it.
    QPointer<ProgressTransfer> self(this);
    auto* dialog = AlertDialog::CreateFromTemplate(app->overlay());
    // Cancel comes first and so has index 0, which confirmImport takes as a no. It is also the
    // dialog's initial dismissIndex, so Escape cancels.
    dialog->Show(loc("IMPORT_CONFIRM_HEADER"),
                 loc("IMPORT_CONFIRM_BODY")
                     .replace(QLatin1String("<LETTERS>"), locale.toString(letters))
                     .replace(QLatin1String("<XP>"), locale.toString(xp))
                     .replace(QLatin1String("<DATE>"), when),
                 QStringList{loc("POPUP_RESET_CANCEL"), loc("IMPORT_CONFIRM_IMPORT")},
                 [self](int i) {
                     if (self)
                         self->confirmImport(i);
                 });
    // True means only that the question has been put; nothing is replaced until confirmImport
    // runs.
    return true;
}

void ProgressTransfer::confirmImport(int buttonIndex) {
    std::optional<Userdata> record = std::move(m_pending);
    // A moved-from optional still counts as holding a value, so it is cleared explicitly. A second
    // answer then finds no record and does nothing.
    m_pending.reset();
    AppManager* app = m_services.app;
    if (buttonIndex == 0 || !record || !app)
        return;
    QString backup, error;
    if (!app->AdoptImportedRecord(*record, &backup, &error)) {
        qCWarning(lcApp).noquote() << "progress not imported:" << error;
        tell(loc("IMPORT_REFUSED_HEADER"), loc("IMPORT_ERR_SAVE"));
        return;
    }
    // The screens that show the record build themselves again from the new one (its replaced
    // signal), so the learner sees the imported progress at once.
    emit imported(backup);
    tell(loc("IMPORT_DONE_HEADER"), loc("IMPORT_DONE_BODY"));
}

} // namespace sseugi
