#pragma once
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace kv::quill::corekit::extensions {

// Anything read and written by index that knows its count: vectors, arrays, deques.
template <class L>
concept IndexableList = requires(L& list, std::size_t i) {
    { list.size() } -> std::convertible_to<std::size_t>;
    list[i];
};

// Shuffles and picks on indexable lists, and a value-reversed copy of a dictionary.
class ListExtensions {
public:
    // Reorders the list on the engine's global generator. Every item leaves its place: the result is one
    // cycle through all items, so two items always swap.
    template <IndexableList L>
    static void Shuffle(L& list) {
        ShuffleCycle(list, 0, Count(list), engine::Random::Global());
    }

    // Reorders the list on a generator made from seed; any order can come out, and the same seed always
    // gives the same one.
    template <IndexableList L>
    static void Shuffle(L& list, int seed) {
        engine::Random random = Seeded(seed);
        ShuffleAny(list, 0, Count(list), random);
    }

    // Shuffle(list) of the items from restrictionIndex on; the ones before it stay where they are.
    template <IndexableList L>
    static void ShuffleRestricted(L& list, int restrictionIndex) {
        const std::int32_t head = HeadCount(list, restrictionIndex);
        ShuffleCycle(list, head, Count(list) - head, engine::Random::Global());
    }

    // Shuffle(list, seed) of the items from restrictionIndex on.
    template <IndexableList L>
    static void ShuffleRestricted(L& list, int restrictionIndex, int seed) {
        const std::int32_t head = HeadCount(list, restrictionIndex);
        engine::Random random = Seeded(seed);
        ShuffleAny(list, head, Count(list) - head, random);
    }

    // The item at a position drawn from seed; lists of equal count give the same position.
    // Throws std::out_of_range on an empty list.
    template <IndexableList L>
    static decltype(auto) GetRandomItem(L& list, int seed) {
        const std::int32_t count = Count(list);
        if (count == 0) throw std::out_of_range("GetRandomItem: the list is empty");
        engine::Random random = Seeded(seed);
        return list[static_cast<std::size_t>(random.Range(0, count))];
    }

    // A new dictionary with the same keys whose values run backwards in the source's enumeration order:
    // the first key gets the last value, the last key the first.
    template <class Map>
    static Map DictReverse(const Map& dict) {
        std::vector<const typename Map::key_type*> keys;
        std::vector<const typename Map::mapped_type*> values;
        keys.reserve(dict.size());
        values.reserve(dict.size());
        for (const auto& [key, value] : dict) {
            keys.push_back(&key);
            values.push_back(&value);
        }
        Map reversed;
        for (std::size_t i = 0; i < keys.size(); ++i) reversed.emplace(*keys[i], *values[values.size() - 1 - i]);
        return reversed;
    }

private:
    template <class L>
    static std::int32_t Count(const L& list) {
        return static_cast<std::int32_t>(list.size());
    }
    template <class L>
    static std::int32_t HeadCount(const L& list, int restrictionIndex) {
        if (restrictionIndex <= 0) return 0;
        return std::min(restrictionIndex, Count(list));
    }
    static engine::Random Seeded(int seed) {
        engine::Random random;
        random.InitState(seed);
        return random;
    }
    template <class L>
    static void Swap(L& list, std::int32_t a, std::int32_t b) {
        using std::swap;
        swap(list[static_cast<std::size_t>(a)], list[static_cast<std::size_t>(b)]);
    }

    // The partner is drawn strictly below the position it swaps with, so nothing stays put.
    template <class L>
    static void ShuffleCycle(L& list, std::int32_t first, std::int32_t count, engine::Random& random) {
        for (std::int32_t n = count; n > 1;) {
            --n;
            const std::int32_t k = random.Range(0, n);
            Swap(list, first + k, first + n);
        }
    }

    // The partner may be the position itself, so every order is possible.
    template <class L>
    static void ShuffleAny(L& list, std::int32_t first, std::int32_t count, engine::Random& random) {
        for (std::int32_t n = count; n > 1;) {
            const std::int32_t k = random.Range(0, n);
            --n;
            if (k != n) Swap(list, first + k, first + n);
        }
    }
};

}  // namespace kv::quill::corekit::extensions
