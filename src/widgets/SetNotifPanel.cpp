/*
 * Holds one selected time and moves it in steps as the panel's buttons are clicked. Child buttons
 * and labels are looked up by name whenever the children change, so a panel built here and a
 * copied one are wired the same way. Show sets the starting time, and each click handler shifts
 * it; all of them end in SetTime, which fills the labels, writes the time to the settings and
 * signals the change.
 */
#include "widgets/SetNotifPanel.h"

#include "platform/Clock.h"

#include "core/GlobalSettings.h"
#include "core/Localisation.h"

#include <array>
#include <cmath>

namespace sseugi {

// Connected before the panel has children, so that those added later, by the other constructor or
// by copying, reach bindFields.
SetNotifPanel::SetNotifPanel() {
    connect(this, &Node::childrenChanged, this, &SetNotifPanel::bindFields);
}

SetNotifPanel::SetNotifPanel(const QString& name, Node* parent) : SetNotifPanel() {
    setName(name);
    for (const char* button : {"PlusHourBtn", "PlusMinsBtn", "MinusHourBtn", "MinusMinsBtn"})
        new Node(QString::fromLatin1(button), this);
    for (const char* label : {"DayLabel", "HoursLabel", "MinsLabel"})
        new LabelNode(QString::fromLatin1(label), this);
    setParentNode(parent);
}

// The cast requires other to be a SetNotifPanel. Button and label pointers are left out because
// they belong to the source's children; bindFields finds the copy's own.
void SetNotifPanel::copyFrom(const Node& other) {
    DialogPanel::copyFrom(other);
    auto& o = static_cast<const SetNotifPanel&>(other);
    _selectedTime = o._selectedTime;
    _minsInterval = o._minsInterval;
    _hourInterval = o._hourInterval;
}

void SetNotifPanel::bindFields() {
    auto bindButton = [this](Node*& field, const QString& name, void (SetNotifPanel::*handler)()) {
        field = child(name);
        // bindFields runs again at every change of children; without UniqueConnection one click
        // would move the time several times.
        if (field)
            connect(field, &Node::clicked, this, handler, Qt::UniqueConnection);
    };
    bindButton(PlusHourBtn, QStringLiteral("PlusHourBtn"), &SetNotifPanel::OnClickPlusHourBtn);
    bindButton(PlusMinsBtn, QStringLiteral("PlusMinsBtn"), &SetNotifPanel::OnClickPlusMinsBtn);
    bindButton(MinusHourBtn, QStringLiteral("MinusHourBtn"), &SetNotifPanel::OnClickMinusHourBtn);
    bindButton(MinusMinsBtn, QStringLiteral("MinusMinsBtn"), &SetNotifPanel::OnClickMinusMinsBtn);
    DayLabel = childAs<LabelNode>(QStringLiteral("DayLabel"));
    HoursLabel = childAs<LabelNode>(QStringLiteral("HoursLabel"));
    MinsLabel = childAs<LabelNode>(QStringLiteral("MinsLabel"));
    emit fieldsChanged();
}

void SetNotifPanel::Show(const Localisation* localisation, GlobalSettings* settings) {
    m_localisation = localisation;
    m_settings = settings;
    show();
    // Each showing starts again from the earliest time, and SetTime stores it at once, so the
    // settings hold a time even if no step button is clicked.
    _selectedTime = MinTime();
    SetTime();
}

void SetNotifPanel::Hide() {
    hide();
}

void SetNotifPanel::OnClickPlusHourBtn() {
    moveBy(_hourInterval * 3600);
    SetTime();
}

void SetNotifPanel::OnClickPlusMinsBtn() {
    moveBy(_minsInterval * 60);
    SetTime();
}

void SetNotifPanel::OnClickMinusHourBtn() {
    moveBy(-_hourInterval * 3600);
    // The limit is worked out afresh because the clock moves on while the panel is open. At 14:03
    // it is 14:10, so an hour back from 14:40 gives 13:40 and is raised to 14:10.
    const QDateTime earliest = MinTime();
    if (_selectedTime < earliest)
        _selectedTime = earliest;
    SetTime();
}

void SetNotifPanel::OnClickMinusMinsBtn() {
    moveBy(-_minsInterval * 60);
    const QDateTime earliest = MinTime();
    if (_selectedTime < earliest)
        _selectedTime = earliest;
    SetTime();
}

void SetNotifPanel::moveBy(double seconds) {
    _selectedTime = _selectedTime.addMSecs(qint64(std::llround(seconds * 1000.0)));
}

QDateTime SetNotifPanel::MinTime() {
    const QDateTime now = Clock::now();
    const int m = now.time().minute();
    // 60 stands when no step is greater than the minute, from 50 on: 14:50:20 gains ten minutes
    // and, with the seconds removed, becomes 15:00:00. The comparison is strict, so 14:20 gives
    // 14:30.
    int t = 60;
    for (int step : {10, 20, 30, 40, 50}) {
        if (step > m) {
            t = step;
            break;
        }
    }
    const QDateTime later = now.addSecs(qint64(t - m) * 60);
    return later.addMSecs(-(qint64(later.time().second()) * 1000 + later.time().msec()));
}

void SetNotifPanel::SetTime() {
    static const std::array<const char*, 7> weekdays{"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                     "Friday", "Saturday", "Sunday"};
    const QDate day = _selectedTime.date();
    if (HoursLabel)
        HoursLabel->setText(
            QStringLiteral("%1").arg(_selectedTime.time().hour(), 2, 10, QLatin1Char('0')));
    if (MinsLabel)
        MinsLabel->setText(
            QStringLiteral("%1").arg(_selectedTime.time().minute(), 2, 10, QLatin1Char('0')));
    if (DayLabel && day.isValid()) {
        // Only the day of the year is compared, and weekday names are not localised.
        if (day.dayOfYear() == Clock::now().date().dayOfYear()) {
            DayLabel->setText(m_localisation
                                  ? m_localisation->GetLoc(QStringLiteral("POPUP_REST_TODAY"))
                                  : QStringLiteral("POPUP_REST_TODAY?"));
        } else {
            // Qt counts weekdays from 1 for Monday, hence the minus one; an invalid date would
            // give 0 and a wrapped index, which the isValid check prevents.
            DayLabel->setText(QString::fromLatin1(weekdays[size_t(day.dayOfWeek() - 1)]));
        }
    }
    // Stored before the signal, so a listener that reads the settings finds the new time.
    if (m_settings)
        m_settings->setNotifTime(_selectedTime);
    emit selectedTimeChanged();
}

} // namespace sseugi
