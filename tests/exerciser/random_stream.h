#pragma once

#include <cstdint>
#include <vector>

namespace zukei::exerciser {

/// A small deterministic random stream (splitmix64). Each top-level event draws from a stream
/// of its own, seeded from the run's seed and the event's number, so that the first M events
/// of a run are the same whatever the run's length: a prefix replays exactly.
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed) : state_(seed) {}

    /// The stream of event `index` of the run seeded `seed`.
    static RandomStream for_event(std::uint64_t seed, std::int64_t index)
    {
        RandomStream mix(seed ^ (0x9e3779b97f4a7c15ULL * std::uint64_t(index + 1)));
        return RandomStream(mix.next());
    }

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    /// A whole number from 0 to n - 1; n > 0.
    int below(int n) { return int(next() % std::uint64_t(n)); }
    /// A whole number from lo to hi inclusive.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    /// Uniform in [lo, hi).
    double uniform(double lo, double hi) { return lo + (hi - lo) * double(next() >> 11) * 0x1p-53; }
    bool chance(double p) { return uniform(0.0, 1.0) < p; }

    template <class T> const T& pick(const std::vector<T>& from)
    {
        return from[std::size_t(below(int(from.size())))];
    }

private:
    std::uint64_t state_;
};

} // namespace zukei::exerciser
