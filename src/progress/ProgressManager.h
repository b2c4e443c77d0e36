#pragma once

#include "core/ProgressSummary.h"
#include "core/SceneController.h"
#include "platform/Node.h"
#include "platform/NodeListModel.h"
#include "progress/ProgressGrid.h"
#include "progress/ProgressTransfer.h"

#include <QLocale>

namespace sseugi {

// The "Progress" scene: every letter of the courses the learner follows in a grid, coloured by
// how well it is known, a letter's first-try accuracy and next review on a tap; XP per day over
// the last 30 days and letters learned over time as charts; the streak and the time spent
// writing; and the export and import of the learner's progress.
class ProgressManager : public sseugi::SceneController {
    Q_OBJECT
    QML_ELEMENT
    // One row per script shown, each a ScriptSection with its letters.
    Q_PROPERTY(sseugi::NodeListModel* sections READ sections CONSTANT)
    Q_PROPERTY(sseugi::LetterTile* selected READ selected NOTIFY selectedChanged)
    Q_PROPERTY(sseugi::LabelNode* DetailLabel READ detailLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* StreakLabel READ streakLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* TimeLabel READ timeLabel CONSTANT)
    Q_PROPERTY(QString streakName READ streakName NOTIFY filled)
    Q_PROPERTY(QString timeName READ timeName NOTIFY filled)
    Q_PROPERTY(QList<int> xpValues READ xpValues NOTIFY filled)
    Q_PROPERTY(QString xpChartName READ xpChartName NOTIFY filled)
    Q_PROPERTY(QString xpTopLabel READ xpTopLabel NOTIFY filled)
    Q_PROPERTY(QString xpFirstDayLabel READ xpFirstDayLabel NOTIFY filled)
    Q_PROPERTY(QString xpLastDayLabel READ xpLastDayLabel NOTIFY filled)
    Q_PROPERTY(QList<int> learnedValues READ learnedValues NOTIFY filled)
    Q_PROPERTY(QString learnedChartName READ learnedChartName NOTIFY filled)
    Q_PROPERTY(QString learnedTopLabel READ learnedTopLabel NOTIFY filled)
    Q_PROPERTY(QString learnedFirstDayLabel READ learnedFirstDayLabel NOTIFY filled)
    Q_PROPERTY(QString learnedLastDayLabel READ learnedLastDayLabel NOTIFY filled)
    Q_PROPERTY(sseugi::ProgressTransfer* transfer READ transfer CONSTANT)

public:
    explicit ProgressManager(QObject* parent = nullptr);
    void init(const Services& services) override;

    NodeListModel* sections() const { return m_sectionsModel; }
    // The sections shown, in order.
    QList<ScriptSection*> scriptSections() const;
    LetterTile* selected() const { return m_selected; }
    LabelNode* detailLabel() const { return DetailLabel; }
    LabelNode* streakLabel() const { return StreakLabel; }
    LabelNode* timeLabel() const { return TimeLabel; }
    QString streakName() const { return m_streakName; }
    QString timeName() const { return m_timeName; }
    QList<int> xpValues() const { return m_xpValues; }
    QString xpChartName() const { return m_xpChartName; }
    QString xpTopLabel() const { return m_xpTop; }
    QString xpFirstDayLabel() const { return m_xpFirst; }
    QString xpLastDayLabel() const { return m_xpLast; }
    QList<int> learnedValues() const { return m_learnedValues; }
    QString learnedChartName() const { return m_learnedChartName; }
    QString learnedTopLabel() const { return m_learnedTop; }
    QString learnedFirstDayLabel() const { return m_learnedFirst; }
    QString learnedLastDayLabel() const { return m_learnedLast; }
    ProgressTransfer* transfer() const { return m_transfer; }

    // Shows the tile's detail, or hides it when it is the one shown.
    Q_INVOKABLE void OnClickTile(sseugi::LetterTile* tile);
    Q_INVOKABLE void OnClickBackButton();

    // Texts in the learner's language, for the figures the screen names.
    static QString timeSpan(qint64 seconds);

signals:
    void filled();
    void selectedChanged();

protected:
    void Start() override;

private:
    QString loc(const char* tag) const;
    QString nameValue(const QString& name, const QString& value) const;
    QString knowledgeName(Knowledge k) const;
    QString detailOf(const CharacterData& c, const LetterStanding& s) const;
    QString longDate(const QDate& d) const;
    QString shortDate(const QDate& d) const;
    void fillCharts(const ProgressSummary& summary);

    Node* m_nodes = nullptr;
    Node* m_sections = nullptr;
    NodeListModel* m_sectionsModel = nullptr;
    LetterTile* m_selected = nullptr;
    LabelNode* DetailLabel = nullptr;
    LabelNode* StreakLabel = nullptr;
    LabelNode* TimeLabel = nullptr;
    ProgressTransfer* m_transfer = nullptr;
    QLocale m_locale;
    int m_locIndex = 0;
    QString m_streakName, m_timeName;
    QList<int> m_xpValues, m_learnedValues;
    QString m_xpChartName, m_xpTop, m_xpFirst, m_xpLast;
    QString m_learnedChartName, m_learnedTop, m_learnedFirst, m_learnedLast;
};

} // namespace sseugi
