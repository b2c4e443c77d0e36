#pragma once

#include "widgets/AlertDialog.h"

#include <QDateTime>
#include <functional>

namespace sseugi {

class GlobalSettings;
class Localisation;

// The reminder dialog's content: the learner picks a time in steps of ten minutes and one hour,
// never earlier than the next whole ten minutes. Every change is written through to
// GlobalSettings.NotifTime at once; the dialog's buttons belong to its caller.
class SetNotifPanel : public sseugi::DialogPanel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the dialog")
    Q_PROPERTY(sseugi::Node* PlusHourBtn READ plusHourBtn NOTIFY fieldsChanged)
    Q_PROPERTY(sseugi::Node* PlusMinsBtn READ plusMinsBtn NOTIFY fieldsChanged)
    Q_PROPERTY(sseugi::Node* MinusHourBtn READ minusHourBtn NOTIFY fieldsChanged)
    Q_PROPERTY(sseugi::Node* MinusMinsBtn READ minusMinsBtn NOTIFY fieldsChanged)
    Q_PROPERTY(sseugi::LabelNode* DayLabel READ dayLabel NOTIFY fieldsChanged)
    Q_PROPERTY(sseugi::LabelNode* HoursLabel READ hoursLabel NOTIFY fieldsChanged)
    Q_PROPERTY(sseugi::LabelNode* MinsLabel READ minsLabel NOTIFY fieldsChanged)
    Q_PROPERTY(QDateTime selectedTime READ selectedTime NOTIFY selectedTimeChanged)

public:
    // The template's panel, with its buttons and labels as children.
    SetNotifPanel(const QString& name, Node* parent);

    // The panel names today in the learner's language and keeps the chosen time in the settings.
    void Show(const Localisation* localisation, GlobalSettings* settings);
    void Hide();
    Q_INVOKABLE void OnClickPlusHourBtn();
    Q_INVOKABLE void OnClickPlusMinsBtn();
    Q_INVOKABLE void OnClickMinusHourBtn();
    Q_INVOKABLE void OnClickMinusMinsBtn();

    // The next whole ten minutes strictly after the current minute, seconds cleared.
    static QDateTime MinTime();

    QDateTime selectedTime() const { return _selectedTime; }
    double minsInterval() const { return _minsInterval; }
    double hourInterval() const { return _hourInterval; }

    Node* plusHourBtn() const { return PlusHourBtn; }
    Node* plusMinsBtn() const { return PlusMinsBtn; }
    Node* minusHourBtn() const { return MinusHourBtn; }
    Node* minusMinsBtn() const { return MinusMinsBtn; }
    LabelNode* dayLabel() const { return DayLabel; }
    LabelNode* hoursLabel() const { return HoursLabel; }
    LabelNode* minsLabel() const { return MinsLabel; }

signals:
    void fieldsChanged();
    void selectedTimeChanged();

protected:
    Node* makeEmpty() const override { return new SetNotifPanel; }
    void copyFrom(const Node& other) override;

private:
    // A copy's children arrive after it is made; the fields follow them.
    SetNotifPanel();
    void bindFields();
    void moveBy(double seconds);
    void SetTime();

    const Localisation* m_localisation = nullptr;
    GlobalSettings* m_settings = nullptr;
    Node* PlusHourBtn = nullptr;
    Node* PlusMinsBtn = nullptr;
    Node* MinusHourBtn = nullptr;
    Node* MinusMinsBtn = nullptr;
    LabelNode* DayLabel = nullptr;
    LabelNode* HoursLabel = nullptr;
    LabelNode* MinsLabel = nullptr;
    QDateTime _selectedTime;
    double _minsInterval = 10;
    double _hourInterval = 1;
};

} // namespace sseugi
