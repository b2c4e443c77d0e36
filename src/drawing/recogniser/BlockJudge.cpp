#include "drawing/recogniser/BlockJudge.h"

#include "drawing/recogniser/StrokeGeometry.h"

#include <algorithm>
#include <cmath>

namespace sseugi::recogniser {

namespace {

// How much a letter's place shrinks a stroke along its chord: the stroke in the block against
// the stroke back in the letter's unit box. A loop is placed scaled alike both ways by the
// place's shorter side.
double alongStroke(const StrokeLine& s, const LetterSize& size) {
    const double w = std::clamp(double(size.w), 0.05, 1.0),
                 h = std::clamp(double(size.h), 0.05, 1.0);
    if (s.closedLine || s.points.size() < 2)
        return std::min(w, h);
    const double dx = double(s.points.back().x) - s.points.front().x,
                 dy = double(s.points.back().y) - s.points.front().y;
    const double unit = std::hypot(dx / w, dy / h);
    return unit > 0 ? std::hypot(dx, dy) / unit : std::min(w, h);
}

} // namespace

BlockJudge::BlockJudge(const StrokePattern& block, const std::vector<int>& letterStarts,
                       const std::vector<LetterSize>& letterSizes)
    : _whole(block) {
    const int n = int(block.strokes.size());
    for (int s : letterStarts)
        if (s >= 0 && s < n && (_starts.empty() ? s == 0 : s > _starts.back()))
            _starts.push_back(s);
    if (_starts.empty() && n > 0)
        _starts.push_back(0);
    // The whole block and its letters alike, so that both stages judge a fragment the same.
    if (!letterSizes.empty() && letterSizes.size() == letterStarts.size() &&
        _starts == letterStarts) {
        std::vector<double> allowances(std::size_t(n), FragmentEndAllowance);
        for (std::size_t i = 0; i < _starts.size(); ++i) {
            const int end = i + 1 < _starts.size() ? _starts[i + 1] : n;
            for (int k = _starts[i]; k < end; ++k)
                allowances[std::size_t(k)] =
                    FragmentEndAllowance *
                    alongStroke(block.strokes[std::size_t(k)], letterSizes[i]);
        }
        _whole.setEndAllowances(std::move(allowances));
    }
    for (int i = 0; i < n; ++i)
        _okIds.push_back(std::to_string(i) + "_OK");
    _letters.reserve(_starts.size());
    for (std::size_t i = 0; i < _starts.size(); ++i) {
        const int end = i + 1 < _starts.size() ? _starts[i + 1] : n;
        _letters.emplace_back(_whole, _starts[i], end - _starts[i]);
    }
}

void BlockJudge::PrepareAhead() {
    for (LetterJudge& l : _letters)
        l.PrepareAhead();
    _whole.PrepareAhead();
}

StrokeVerdict BlockJudge::Judge(const StrokeLine& drawn, int expected,
                                const std::vector<StrokeLine>& accepted, float pass, bool strict) {
    // The letter of the stroke due: the last whose first stroke is not after it. Strict, on the
    // box's own coordinates and with no frame, a block written a little small brings a stroke of
    // another letter, written out of turn, nearer the place of the stroke due than its own while
    // it still matches its own better (ㅂ's lowest bar of 뷁 while ㅜ's bar is due): only the
    // whole block's strokes, compared together, tell which it is, so strict goes there at once.
    const auto it = std::upper_bound(_starts.begin(), _starts.end(), expected);
    if (!strict && expected >= 0 && std::size_t(expected) < _okIds.size() &&
        it != _starts.begin()) {
        LetterJudge& own = _letters[std::size_t(it - _starts.begin() - 1)];
        StrokeVerdict v = own.Judge(drawn, expected, accepted, pass, strict);
        if (v.id == _okIds[std::size_t(expected)])
            return v;
    }
    return _whole.Judge(drawn, expected, accepted, pass, strict);
}

} // namespace sseugi::recogniser
