#include "drawing/recogniser/BlockJudge.h"

#include <algorithm>

namespace sseugi::recogniser {

BlockJudge::BlockJudge(const StrokePattern& block, const std::vector<int>& letterStarts)
    : _whole(block) {
    const int n = int(block.strokes.size());
    for (int s : letterStarts)
        if (s >= 0 && s < n && (_starts.empty() ? s == 0 : s > _starts.back()))
            _starts.push_back(s);
    if (_starts.empty() && n > 0)
        _starts.push_back(0);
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
    if (!strict && expected >= 0 && it != _starts.begin()) {
        LetterJudge& own = _letters[std::size_t(it - _starts.begin() - 1)];
        StrokeVerdict v = own.Judge(drawn, expected, accepted, pass, strict);
        if (v.id == _okIds[std::size_t(expected)])
            return v;
    }
    return _whole.Judge(drawn, expected, accepted, pass, strict);
}

} // namespace sseugi::recogniser
