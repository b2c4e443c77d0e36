/*
 * Builds a prompt by cloning one template, fills it, and takes it down when a button is pressed.
 * CreateFromTemplate clones and binds the fields by child name; one of the Show variants then sets
 * the texts, picks the content panel and lays out the buttons; OnClickButton runs the callback and
 * removes the dialog. The two completion panels also record XP through Flow while they are shown,
 * so showing one again would add the gain again. A dialog is therefore shown once, also because
 * CreateButtons adds buttons without removing earlier ones.
 */
#include "widgets/AlertDialog.h"

#include "core/Content.h"
#include "core/Flow.h"
#include "platform/Sequence.h"
#include "widgets/Counters.h"

#include "widgets/SetNotifPanel.h"

#include <QPointer>
#include <cmath>

namespace sseugi {

DrawingCompletePanel::DrawingCompletePanel(const QString& name, Node* parent)
    : DialogPanel(name, parent) {
    makeParts();
}

// The Bare constructor used for copies leaves the parts null, so they are made here.
void DrawingCompletePanel::cloned() {
    makeParts();
}

void DrawingCompletePanel::makeParts() {
    // The first bar stands for the whole set: once it exists, nothing is made again. A new part
    // belongs in this method, so that built and cloned panels both get it.
    if (CharProgBar)
        return;
    CharProgBar = new ProgBar(QStringLiteral("CharProgBar"), this);
    RomajiLabel = new LabelNode(QStringLiteral("RomajiLabel"), this);
    KanaLabel = new LabelNode(QStringLiteral("KanaLabel"), this);
    BodyLabel = new LabelNode(QStringLiteral("BodyLabel"), this);
    KanaSetProgBar = new ProgBar(QStringLiteral("KanaSetProgBar"), this);
    KanaSetLabel = new LabelNode(QStringLiteral("KanaSetLabel"), this);
    GainLabel = new LabelNode(QStringLiteral("GainLabel"), this);
}

void DrawingCompletePanel::Show(const QString& body, const CharacterData* charData, int expGain,
                                Flow* app) {
    show();
    BodyLabel->setText(body);
    // Without a character or an app only the text is shown, and no XP is recorded.
    if (!charData || !app)
        return;
    RomajiLabel->setText(charData->romaji);
    KanaLabel->setText(charData->kana);
    // Both totals are read before SetCharExp changes them, because the bars start from the old
    // values. SetCharExp is given the gain, not the new total: at 40 XP and a gain of 15 the bar
    // runs from 40 to 55.
    const int c = app->GetCharExp(charData->kana);
    const int s = app->GetKanaSetExp(charData->kanaSet);
    CharProgBar->Init(c, CharProgBarMax);
    // The one place the phase's XP is recorded, committed at once: what the bars show is saved.
    app->SetCharExp(charData->kana, expGain);
    app->SaveUserdata();
    GainLabel->setText(QStringLiteral("+") + QString::number(expGain) + QStringLiteral(" XP"));
    CharProgBar->AnimateToValue(float(c + expGain));
    KanaSetLabel->setText(scriptName(charData->kanaSet));
    KanaSetProgBar->Init(s, Flow::KanaSetProgBarMax);
    KanaSetProgBar->AnimateToValue(float(s + expGain));
}

QString DialogPanel::scriptName(sseugi::KanaSet kanaSet) {
    // The scripts' names are the same in every language of the app.
    static const char* const names[] = {"Hiragana", "Katakana", "Hangul"};
    // The names are picked by the enum's numeric value, so their order must follow it. A value
    // outside the table is clamped: 5 gives "Hangul" and -1 gives "Hiragana". A further script
    // needs a name here and a higher upper bound.
    return QString::fromLatin1(names[std::clamp(int(kanaSet), 0, 2)]);
}

// The running animations are Sequence objects directly under each bar, so only direct children are
// searched.
void DrawingCompletePanel::killTweens() {
    for (ProgBar* bar : {CharProgBar, KanaSetProgBar})
        if (bar)
            for (Sequence* s : bar->findChildren<Sequence*>(Qt::FindDirectChildrenOnly))
                s->kill();
}

PracticeCompletePanel::PracticeCompletePanel(const QString& name, Node* parent)
    : DialogPanel(name, parent) {
    makeParts();
}

void PracticeCompletePanel::cloned() {
    makeParts();
}

void PracticeCompletePanel::makeParts() {
    // HiraProgBar marks the whole set as made, as CharProgBar does in the drawing panel.
    if (HiraProgBar)
        return;
    HiraProgBar = new ProgBar(QStringLiteral("HiraProgBar"), this);
    KataProgBar = new ProgBar(QStringLiteral("KataProgBar"), this);
    KanaSetLabel = new LabelNode(QStringLiteral("KanaSetLabel"), this);
    ScoreLabel = new LabelNode(QStringLiteral("ScoreLabel"), this);
    PercentLabel = new LabelNode(QStringLiteral("PercentLabel"), this);
    GainLabel = new LabelNode(QStringLiteral("GainLabel"), this);
    MissedLabel = new LabelNode(QStringLiteral("MissedLabel"), this);
}

int PracticeCompletePanel::percentage(int correct, int count) {
    if (count <= 0)
        return 0;
    // For example, 2 of 3 gives 67, while the exact halves 1 of 8 (12.5) and 3 of 8 (37.5) give 12
    // and 38.
    const float share = float(correct) / float(count) * 100.0f;
    return int(std::nearbyint(share)); // the default rounding mode: ties to even
}

// The order of steps matters: the bar is set to the script's old total, then the XP is added and
// saved, and only then does the bar move to the new total.
void PracticeCompletePanel::Show(const PracticeQuestionList& questions, Flow* app) {
    show();
    const float max = float(Flow::KanaSetProgBarMax);
    // The script the quiz asked: its letters' own, else the course followed.
    sseugi::KanaSet script = app ? app->KanaSet() : KanaSet::Hangul;
    // The first question with a letter decides. A quiz of words alone keeps the app's course, or
    // Hangul when there is no app.
    for (const std::shared_ptr<PracticeQuestion>& q : questions)
        if (q && q->characterData) {
            script = q->characterData->kanaSet;
            break;
        }
    KataProgBar->hide();
    KanaSetLabel->setText(scriptName(script));
    // Must come before the loop that adds the XP, or the bar would start at its end value.
    if (app)
        HiraProgBar->Init(app->GetKanaSetExp(script), max);
    int correct = 0;
    m_expGained = 0;
    QStringList missed;
    // A question neither given up nor correct is not listed here and does not add to correct, yet
    // it still counts in the total of the score.
    for (const std::shared_ptr<PracticeQuestion>& q : questions)
        if (q && q->state == QuestionState::GaveUp && q->characterData)
            missed << q->characterData->kana + QLatin1Char(' ') + q->characterData->displayName();
        else if (q && q->state == QuestionState::GaveUp && q->word)
            missed << q->word->hangul + QLatin1Char(' ') + q->word->romaja;
    MissedLabel->setActive(!missed.isEmpty());
    MissedLabel->setText(missed.isEmpty()
                             ? QString()
                             : (app ? app->GetLoc(QStringLiteral("POPUP_TEST_DONE_MISSED_LIST"))
                                    : QStringLiteral("POPUP_TEST_DONE_MISSED_LIST?")) +
                                   QLatin1Char(' ') + missed.join(QStringLiteral(", ")));
    for (const std::shared_ptr<PracticeQuestion>& q : questions) {
        if (!q || q->state != QuestionState::Correct || (!q->characterData && !q->word))
            continue;
        // The one place the quiz's XP is recorded; committed once below, all answers together. A
        // word's XP goes to each letter written in it, once a word however often it is written.
        QStringList letters;
        if (q->characterData)
            letters << q->characterData->kana;
        else
            for (const PracticeWord::Block& b : q->word->blocks)
                for (const CharacterData* cd : b.letters)
                    if (cd && !letters.contains(cd->kana))
                        letters << cd->kana;
        // Each letter gets the full gain, not a share of it: a word with three different letters
        // and a gain of 5 adds 15 XP, but counts as one correct answer.
        for (const QString& kana : letters) {
            if (app)
                app->SetCharExp(kana, q->expGain);
            m_expGained += q->expGain;
        }
        correct += 1;
    }
    if (app)
        app->SaveUserdata(); // what the panel shows is saved
    const int count = int(questions.size());
    const QString scored = app ? app->GetLoc(QStringLiteral("POPUP_TEST_DONE_SCORED"))
                               : QStringLiteral("POPUP_TEST_DONE_SCORED?");
    ScoreLabel->setText(scored + QStringLiteral(" %1/%2").arg(correct).arg(count));
    PercentLabel->setText(QString::number(percentage(correct, count)) + QStringLiteral("%"));
    GainLabel->setText(QStringLiteral("+") + QString::number(m_expGained) + QStringLiteral(" XP"));
    // Read from the record again, not computed from m_expGained, which sums the XP of all letters
    // whatever their script.
    if (app)
        HiraProgBar->AnimateToValue(float(app->GetKanaSetExp(script)));
}

void PracticeCompletePanel::killTweens() {
    for (ProgBar* bar : {HiraProgBar, KataProgBar})
        if (bar)
            for (Sequence* s : bar->findChildren<Sequence*>(Qt::FindDirectChildrenOnly))
                s->kill();
}

// Built on the first call and kept from then on. The child names given here are the ones
// bindFields looks up, so a name must change in both places. AlertButton and SeparatorPanel are
// patterns that CreateButtons clones into ButtonPanel.
AlertDialog* AlertDialog::Template() {
    static AlertDialog* t = [] {
        auto* d = new AlertDialog;
        d->setName(QStringLiteral("AlertDialog"));
        new LabelNode(QStringLiteral("HeaderText"), d);
        new LabelNode(QStringLiteral("BodyLabel"), d);
        // The sseugi:: prefix is needed because AlertDialog has members with the same names as
        // these types, and inside the class those hide the types.
        new sseugi::DrawingCompletePanel(QStringLiteral("DrawingCompletePanel"), d);
        new sseugi::PracticeCompletePanel(QStringLiteral("PracticeCompletePanel"), d);
        new sseugi::SetNotifPanel(QStringLiteral("SetNotifPanel"), d);
        auto* button = new Node(QStringLiteral("AlertButton"), d);
        auto* caption = new LabelNode(QStringLiteral("Caption"), button);
        caption->setColor(QColor(0x33, 0x33, 0x33));
        auto* bg = new ImageNode(QStringLiteral("Background"), button);
        bg->setColor(QColor(0xF2, 0xF2, 0xF2));
        new Node(QStringLiteral("ButtonPanel"), d);
        new Node(QStringLiteral("SeparatorPanel"), d);
        d->bindFields();
        return d;
    }();
    return t;
}

AlertDialog* AlertDialog::CreateFromTemplate(Node* parent) {
    // Fields are bound before the dialog joins its parent, where views pick it up at once.
    auto* d = static_cast<AlertDialog*>(Template()->cloneUnder(nullptr));
    // The clone's pointers are still null here, as copyFrom leaves them out; the Show variants use
    // them without a check.
    d->bindFields();
    d->show();
    d->setParentNode(parent);
    return d;
}

// Copies only the colours. The child pointers are left alone, since they would point into the
// other dialog; bindFields sets them to the copy's own children. The cast expects other to be an
// AlertDialog.
void AlertDialog::copyFrom(const Node& other) {
    Node::copyFrom(other);
    auto& o = static_cast<const AlertDialog&>(other);
    DefaultButtonTextColor = o.DefaultButtonTextColor;
    DefaultButtonColor = o.DefaultButtonColor;
}

void AlertDialog::bindFields() {
    HeaderText = childAs<LabelNode>(QStringLiteral("HeaderText"));
    BodyLabel = childAs<LabelNode>(QStringLiteral("BodyLabel"));
    AlertButton = child(QStringLiteral("AlertButton"));
    ButtonPanel = child(QStringLiteral("ButtonPanel"));
    SeparatorPanel = child(QStringLiteral("SeparatorPanel"));
    DrawingCompletePanel =
        childAs<sseugi::DrawingCompletePanel>(QStringLiteral("DrawingCompletePanel"));
    PracticeCompletePanel =
        childAs<sseugi::PracticeCompletePanel>(QStringLiteral("PracticeCompletePanel"));
    SetNotifPanel = childAs<sseugi::SetNotifPanel>(QStringLiteral("SetNotifPanel"));
}

void AlertDialog::Show(const QString& header, const QString& body, const Captions& buttons,
                       Callback callback) {
    DrawingCompletePanel->hide();
    PracticeCompletePanel->hide();
    SetNotifPanel->hide();
    HeaderText->setText(header);
    BodyLabel->setText(body);
    SetCallback(std::move(callback));
    CreateButtons(buttons);
}

void AlertDialog::Show(const QString& header, const QString& body, const CharacterData* charData,
                       int exp, const Captions& buttons, Callback callback, Flow* progress) {
    PracticeCompletePanel->hide();
    SetNotifPanel->hide();
    HeaderText->setText(header);
    // The text goes to the panel's own BodyLabel instead, so the dialog's is emptied.
    BodyLabel->setText(QString());
    SetCallback(std::move(callback));
    CreateButtons(buttons);
    // Comes last, as it records the XP and starts the bars.
    DrawingCompletePanel->Show(body, charData, exp, progress);
}

void AlertDialog::Show(const QString& header, const QString& body,
                       const PracticeQuestionList& questions, const Captions& buttons,
                       Callback callback, Flow* progress) {
    Q_UNUSED(body); // the practice variant shows only its panel
    DrawingCompletePanel->hide();
    SetNotifPanel->hide();
    HeaderText->setText(header);
    BodyLabel->setText(QString());
    SetCallback(std::move(callback));
    CreateButtons(buttons);
    PracticeCompletePanel->Show(questions, progress);
}

void AlertDialog::ShowSetNotif(const QString& header, const QString& body, const Captions& buttons,
                               Callback callback, const Localisation* localisation,
                               GlobalSettings* settings) {
    DrawingCompletePanel->hide();
    PracticeCompletePanel->hide();
    // The member is declared as a plain DialogPanel, so the cast is needed to reach this panel's
    // own Show.
    static_cast<sseugi::SetNotifPanel*>(SetNotifPanel)->Show(localisation, settings);
    HeaderText->setText(header);
    BodyLabel->setText(body);
    SetCallback(std::move(callback));
    CreateButtons(buttons);
}

// An empty callback leaves the earlier one in place, so one set before Show survives a Show called
// with nullptr.
void AlertDialog::SetCallback(Callback callback) {
    if (callback)
        _callback = std::move(callback);
}

// The index is not checked against the buttons, so it can be set before they exist.
void AlertDialog::SetDismissIndex(int buttonIndex) {
    if (buttonIndex == m_dismissIndex)
        return;
    m_dismissIndex = buttonIndex;
    emit dismissIndexChanged();
}

void AlertDialog::CreateButtons(const Captions& buttons) {
    // No list at all means a single OK button; a list that is given is used as it stands.
    const QStringList captions = buttons ? *buttons : QStringList{QStringLiteral("OK")};
    const int n = int(captions.size());
    // Each button takes an equal share of the panel's width: with three, the second runs from 1/3
    // to 2/3.
    const float w = 1.0f / float(n);
    for (int i = 0; i < n; ++i) {
        Node* b = AlertButton->cloneUnder(ButtonPanel);
        // The name carries the button's index: OnClickButton parses it back and DisableButton
        // looks it up, so it must stay a plain number.
        b->setName(QString::number(i));
        b->show();
        auto* caption = b->childAs<LabelNode>(QStringLiteral("Caption"));
        // The nobr tag keeps a caption of several words on one line.
        caption->setText(QStringLiteral("<nobr>") + captions[i] + QStringLiteral("</nobr>"));
        b->setAnchorMin({w * float(i), AlertButton->anchorMin().y()});
        b->setAnchorMax({w + w * float(i), AlertButton->anchorMax().y()});
        // The last button is the default choice and alone gets the default colours and bold text.
        // A single button counts as the last.
        if (i == n - 1) {
            caption->setColor(DefaultButtonTextColor);
            caption->setBold(true);
            b->childAs<ImageNode>(QStringLiteral("Background"))->setColor(DefaultButtonColor);
        }
        // The guarded pointer becomes null if the button is destroyed, so the handler never passes
        // on a dangling one.
        QPointer<Node> pressed(b);
        connect(b, &Node::clicked, this, [this, pressed] {
            if (pressed)
                OnClickButton(pressed);
        });
        // Separators stand only between buttons, so three buttons get two. Both horizontal anchors
        // are the same, at the left edge of button i.
        if (i > 0) {
            Node* sep = SeparatorPanel->cloneUnder(ButtonPanel);
            sep->show();
            sep->setAnchorMin({w * float(i), SeparatorPanel->anchorMin().y()});
            sep->setAnchorMax({w * float(i), SeparatorPanel->anchorMax().y()});
        }
    }
    // The two patterns are hidden once their clones are in place.
    SeparatorPanel->hide();
    AlertButton->hide();
    _buttonCount = n;
}

// Works only after a Show variant has made the buttons; an index without a button is ignored.
void AlertDialog::DisableButton(int buttonIndex) {
    Node* b = ButtonPanel->child(QString::number(buttonIndex));
    if (!b)
        return;
    b->setInteractable(false);
    if (auto* caption = b->childAs<LabelNode>(QStringLiteral("Caption"))) {
        QColor c = caption->color();
        // The opacity is set, not multiplied, so disabling a button twice fades it no further.
        c.setAlphaF(0.25f);
        caption->setColor(c);
    }
}

// Stops the bars, runs the callback, then removes the dialog. Without a callback, or with a button
// whose name is not a number, the dialog still closes.
void AlertDialog::OnClickButton(Node* pressed) {
    // A quick press must not leave the bars calling back into a dialog that is going.
    if (DrawingCompletePanel)
        DrawingCompletePanel->killTweens();
    if (PracticeCompletePanel)
        PracticeCompletePanel->killTweens();
    if (_callback && pressed) {
        bool ok = false;
        const int index = pressed->name().toInt(&ok);
        if (ok) {
            // The callback may open the next prompt; this dialog goes once it returns.
            auto cb = _callback;
            // The call runs on a copy, so a SetCallback made during it cannot destroy the function
            // that is running.
            cb(index);
        }
    }
    // Deletion waits for the event loop, because this runs inside the clicked signal of one of the
    // dialog's own buttons. Leaving the parent takes the dialog out of the node tree at once.
    deleteLater();
    setParentNode(nullptr);
}

} // namespace sseugi
