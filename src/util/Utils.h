#pragma once

#include <QDeadlineTimer>
#include <QThread>
#include <cstdint>
#include <memory>
#include <random>
#include <utility>

namespace sseugi {

// Every thread draws from its own generator, so no generator is ever shared between threads.
class ThreadSafeRandom {
public:
    using Generator = std::mt19937;
    static Generator& ThisThreadsRandom();
    // Whether the calling thread has made its generator yet.
    static bool HasLocal() { return Local() != nullptr; }
    // Next integer in [0, n), n >= 1.
    static int Next(int n);

private:
    static std::unique_ptr<Generator>& Local();
};

namespace Utils {
// Fisher–Yates from the end, in place.
template <typename List> void Shuffle(List& list) {
    auto n = static_cast<int>(list.size());
    while (n > 1) {
        const int k = ThreadSafeRandom::Next(n);
        n -= 1;
        using std::swap;
        swap(list[k], list[n]);
    }
}
} // namespace Utils

} // namespace sseugi
