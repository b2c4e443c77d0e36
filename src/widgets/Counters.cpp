/*
 * Draws a position as a row of small pictures, and an amount of experience as a bar that fills
 * level by level. The counter throws its row away and builds it anew whenever it redraws, either
 * from its own value and maximum or from a list of states passed in. The bar splits an amount into
 * whole levels and a remaining fraction, both by its capacity, so Init comes before the first
 * animation. The animation runs as a chain of steps, each of which starts the next from its end
 * callback until the target's level is reached.
 */
#include "widgets/Counters.h"

#include "platform/Log.h"
#include "platform/Sequence.h"

#include <cmath>

namespace sseugi {

GraphicalCounter::GraphicalCounter(const QString& name, Node* parent) : Node(name, parent) {
    CounterTemplate = new ImageNode(QStringLiteral("CounterTemplate"), this);
    CounterTemplate->hide();
    SpacerTemplate = new Node(QStringLiteral("SpacerTemplate"), this);
    SpacerTemplate->hide();
}

// The value is capped at the maximum, so set the maximum first: with a maximum of 0, a value of 3
// is stored as 0.
void GraphicalCounter::setCounterValue(int value) {
    _counterValue = std::min(value, _counterMax);
    ClearImages();
    Redraw();
}

void GraphicalCounter::setCounterMax(int value) {
    const int previous = _counterMax;
    _counterMax = value;
    if (_counterValue > value)
        _counterValue = value;
    if (value != previous) {
        ClearImages();
        Redraw();
    }
}

void GraphicalCounter::ClearImages() {
    const auto list = children;
    // The member list is emptied before the nodes are destroyed, so it holds none of them while
    // they go.
    children.clear();
    for (Node* n : list)
        n->destroy();
}

// A list of states is only drawn, not stored: the next change of value or maximum draws from the
// two numbers again.
void GraphicalCounter::Redraw(const std::optional<QList<GCState>>& explicitStates) {
    ClearImages();
    CounterTemplate->show();
    SpacerTemplate->show();
    QList<GCState> states;
    if (explicitStates) {
        states = *explicitStates;
    } else {
        for (int p = 1; p <= _counterMax; ++p)
            states << (p < _counterValue    ? GCState::Previous
                       : p == _counterValue ? GCState::Current
                                            : GCState::Default);
    }
    m_shownMax = int(states.size());
    // Value 3 of 5 gives two Previous, one Current and two Default, so the shown value is 3.
    // Without a Current one, the states other than Default are counted: Previous, Other, Default
    // shows 2 of 3.
    const qsizetype current = states.indexOf(GCState::Current);
    m_shownValue =
        current >= 0 ? int(current) + 1 : int(states.size() - states.count(GCState::Default));
    const qreal h = height;
    for (qsizetype i = 0; i < states.size(); ++i) {
        auto* img = static_cast<ImageNode*>(CounterTemplate->cloneUnder(this));
        QString marker;
        switch (states[i]) {
        case GCState::Previous:
            img->setPicture(PreviousTexture.isEmpty() ? DefaultTexture : PreviousTexture);
            img->setColor(PreviousColor);
            marker = QStringLiteral(" ○");
            break;
        case GCState::Other:
            img->setPicture(OtherTexture);
            img->setColor(OtherColor);
            marker = QStringLiteral(" ○");
            break;
        case GCState::Current:
            img->setPicture(CurrentTexture.isEmpty() ? DefaultTexture : CurrentTexture);
            img->setColor(CurrentColor);
            marker = QStringLiteral(" ○");
            break;
        case GCState::Default:
            img->setPicture(DefaultTexture);
            img->setColor(DefaultColor);
            marker = QStringLiteral(" ×");
            break;
        }
        img->setName(QStringLiteral("Image%1").arg(i) + marker);
        img->setSize({h, h});
        children << img;
        // Spacers go between images only, so five states give nine nodes.
        if (i != states.size() - 1) {
            Node* spacer = SpacerTemplate->cloneUnder(this);
            spacer->setName(QStringLiteral("Spacer%1").arg(i));
            children << spacer;
        }
    }
    CounterTemplate->hide();
    SpacerTemplate->hide();
    emit redrawn();
}

ProgBar::ProgBar(const QString& name, Node* parent) : Node(name, parent) {
    BarRT = new Node(QStringLiteral("BarRT"), this);
    LevelLabel = new LabelNode(QStringLiteral("LevelLabel"), this);
    StarRT = new Node(QStringLiteral("StarRT"), this);
}

// The cast drops the fraction: with a capacity of 100, 250 is level 2 with a fill of 0.5, and 200
// is level 2 with an empty bar.
int ProgBar::GetLevel(float value) const {
    return int(value / _capacity);
}

float ProgBar::fill(float value) const {
    return std::fmod(value, _capacity) / _capacity;
}

void ProgBar::Init(int value, float capacity) {
    _capacity = capacity > 0 ? capacity : 1; // a bar of no capacity would divide by zero
    _value = float(value);
    BarRT->setScaleX(fill(_value));
    _level = GetLevel(_value);
    LevelLabel->setText(QString::number(_level));
}

// From level 0 and fill 0.8 to 250 at a capacity of 100 takes three steps: 0.8 to 1, 0 to 1, then
// 0 to 0.5. The value changes only in the last step, while the level rises after each full bar.
void ProgBar::AnimateToValue(float target) {
    const int targetLevel = GetLevel(target);
    const bool finishes = _level >= targetLevel;
    const double end = finishes ? fill(target) : 1.0;
    const double start = BarRT->scaleX();
    // The star starts from the same angle brought into 0 to 360; fmod keeps the sign, so -400
    // becomes -40 and then 320. A full bar turns it by -2000 degrees, a fifth of one by -400.
    double z = std::fmod(StarRT->rotation(), 360.0);
    if (z < 0)
        z += 360.0;
    const double a = z + (end - start) * -2000.0;
    QPointer<ProgBar> self(this);
    Node* bar = BarRT;
    Node* star = StarRT;
    auto* seq = new Sequence(this);
    seq->insert(
        0, [bar] { return bar->scaleX(); }, [bar](double v) { bar->setScaleX(v); }, end,
        StepSeconds, Sequence::defaultEase());
    seq->insert(
        0, [z] { return z; }, [star](double v) { star->setRotation(v); }, a, StepSeconds,
        Sequence::defaultEase());
    seq->appendCallback([self, target, finishes] {
        if (!self)
            return;
        if (finishes) {
            self->_value = target;
            qCInfo(lcApp).noquote() << "done";
            emit self->finished();
            return;
        }
        self->_level += 1;
        self->LevelLabel->setText(QString::number(self->_level));
        // The bar must be emptied before the next step, which reads its start from the bar's
        // scale.
        self->BarRT->setScaleX(0);
        self->AnimateToValue(target);
    });
    seq->play();
}

} // namespace sseugi
