/*
 * Builds DialogResources from one 64-bit Mersenne Twister that is seeded once, so a seed gives the
 * same resource only while the number and order of draws stay the same. resource() draws the
 * resource id and the entry node id, then calls node() once per requested node. node() draws an
 * id, a body of one of five kinds and, three times in four, a meta. Bodies take their lines,
 * texts, next links and choices with requirements from the private helpers. The hostile flag
 * switches those helpers to edge values, odd characters and raw bit patterns. Adding, removing or
 * moving any draw changes every later value for that seed.
 */
#pragma once
// Random dialog resources for read-back tests and benchmarks. Deterministic per seed.
// `Profile::Hostile` reaches for every corner the records allow (extreme ids and floats,
// NaN, infinities, -0.0, quotes, backslashes, control characters, non-ASCII text);
// `Profile::Typical` makes resources like the editor saves: ordinary lines and positions.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "dialog_resource.hpp"

namespace resource_gen {

enum class Profile { Typical, Hostile };

class ResourceGenerator {
 public:
  // The profile is fixed for the generator's life, so every draw made through one generator
  // follows the same profile.
  explicit ResourceGenerator(std::uint64_t seed, Profile profile = Profile::Hostile)
      : random_(seed), hostile_(profile == Profile::Hostile) {}

  common::DialogResource resource(std::size_t node_count) {
    common::DialogResource resource;
    // One resource in five gets kNoResourceId; the rest get a drawn id.
    resource.id = chance(0.2) ? common::kNoResourceId : id();
    resource.entry_node_id = id();
    resource.nodes.reserve(node_count);
    for (std::size_t i = 0; i < node_count; ++i) resource.nodes.push_back(node());
    return resource;
  }

  common::DialogNode node() {
    common::DialogNode node;
    node.id = id();
    node.data = body();
    // chance(0.25) being true means no meta, so three nodes in four carry one.
    if (!chance(0.25)) node.meta = meta();
    return node;
  }

 private:
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
  // Gives a value from 0 to n - 1. n must be at least 1, because n - 1 wraps around for 0.
  std::size_t below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }

  // In the hostile profile, one id in five is an int64 extreme or -1, 0 or 1. Other ids fall in
  // 0..100000, so ids can repeat across nodes.
  std::int64_t id() {
    if (hostile_ && chance(0.2)) {
      constexpr std::int64_t kEdges[] = {std::numeric_limits<std::int64_t>::min(),
                                         std::numeric_limits<std::int64_t>::max(), -1, 0, 1};
      return kEdges[below(std::size(kEdges))];
    }
    return std::uniform_int_distribution<std::int64_t>(0, 100000)(random_);
  }

  // Absent (unconnected) and -1 (the end) must stay apart.
  std::optional<std::int64_t> next() {
    // One link in four is absent. Of the rest, one in five is kEndSentinel and the others are
    // drawn ids.
    if (chance(0.25)) return std::nullopt;
    if (chance(0.2)) return common::kEndSentinel;
    return id();
  }

  double coordinate() {
    // In the hostile profile, 30% of draws give an edge value, and 10% of the remaining draws give
    // raw bits. The rest, in both profiles, split evenly between whole numbers in -2000..8000 and
    // reals in -5000..5000.
    if (hostile_ && chance(0.3)) {
      const double kEdges[] = {
          0.0,
          -0.0,
          std::numeric_limits<double>::quiet_NaN(),
          -std::numeric_limits<double>::quiet_NaN(),
          std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::max(),
          std::numeric_limits<double>::lowest(),
          std::numeric_limits<double>::denorm_min(),
          std::numeric_limits<double>::min(),
          1e21,
          1e-7,
          0.1 + 0.2,
          9007199254740993.0,
          1e23,
          1152921504606846976.0,  // 2^60
          1.5e300,
          1e16,
      };
      return kEdges[below(std::size(kEdges))];
    }
    if (hostile_ && chance(0.1)) {
      // Any bit pattern: every exponent and every run of digits.
      const std::uint64_t bits = random_();
      double value;
      // The 64 random bits are copied into a double, which can yield NaNs with any payload,
      // infinities and subnormals.
      std::memcpy(&value, &bits, sizeof value);
      return value;
    }
    if (chance(0.5))
      return static_cast<double>(std::uniform_int_distribution<int>(-2000, 8000)(random_));
    return std::uniform_real_distribution<double>(-5000.0, 5000.0)(random_);
  }

  common::NodeMeta meta() {
    // Braced initialisation evaluates left to right, so x is always drawn before y. Width and
    // height are then each added with probability 0.4.
    common::NodeMeta meta{coordinate(), coordinate(), std::nullopt, std::nullopt};
    if (chance(0.4)) meta.width = coordinate();
    if (chance(0.4)) meta.height = coordinate();
    return meta;
  }

  // Encodes c as 1 to 4 UTF-8 bytes; for example, U+20AC gives 0xE2 0x82 0xAC. There is no range
  // check, and U+0000 becomes a NUL byte inside the string.
  void append_code_point(std::string& out, char32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }

  std::string text() {
    static constexpr const char* kWords[] = {"the",  "ferry",  "leaves", "at",     "dusk",
                                             "two",  "silver", "rope",   "guild",  "mayor",
                                             "well", "north",  "road",   "wolves", "letter"};
    std::string out;
    // Up to 5 words in the hostile profile and up to 11 otherwise, possibly none, so empty texts
    // occur. Half of the hostile words are followed by an odd character.
    const std::size_t words = below(hostile_ ? 6 : 12);
    for (std::size_t i = 0; i < words; ++i) {
      if (i > 0) out += ' ';
      out += kWords[below(std::size(kWords))];
      if (hostile_ && chance(0.5)) append_code_point(out, odd_character());
    }
    return out;
  }

  char32_t odd_character() {
    static constexpr char32_t kOdd[] = {
        U'"',
        U'\\',
        U'\'',
        U'\n',
        U'\r',
        U'\t',
        U'\0',
        U'\x01',
        U'\x1F',
        U'\x7F',
        U'\u0085',
        U'\u00E9',
        U'\u00DF',
        U'\u20AC',
        U'\u2028',
        U'\uFEFF',
        U'\u4E2D',
        U'\U0001F600',
        U'#',
        U'=',
        U'[',
        U']',
        U'{',
        U'}',
        U'.',
        U',',
        U'$',
        U'`',
        // Unicode blanks that toml++ trims, and characters its blank test has no answer for.
        U'\u00A0',
        U'\u3000',
        U'\u1680',
        U'\u2060',
        U'\u00A7',
        U'\u00B5',
        U'\u2D60',
    };
    if (chance(0.1)) return U'"';  // runs of quotes, as in """
    return kOdd[below(std::size(kOdd))];
  }

  std::vector<std::string> lines() {
    // Zero to four lines, each drawn in order.
    std::vector<std::string> lines(below(5));
    for (auto& line : lines) line = text();
    return lines;
  }

  common::DialogRequirement requirement() {
    if (chance(0.5)) return common::QuestFlag{text(), chance(0.5)};
    // Stages lie in -1..20, or in the hostile profile sometimes at an int32 extreme. The quest id
    // comes from id(), so it can reach int64 edges too.
    std::int32_t stage = std::uniform_int_distribution<std::int32_t>(-1, 20)(random_);
    if (hostile_ && chance(0.3)) {
      stage = chance(0.5) ? std::numeric_limits<std::int32_t>::max()
                          : std::numeric_limits<std::int32_t>::min();
    }
    return common::QuestStage{id(), stage};
  }

  common::DialogChoice choice() {
    common::DialogChoice choice{text(), next(), std::nullopt};
    // Two choices in five get a requirement, drawn after their text and next.
    if (chance(0.4)) choice.requires_ = requirement();
    return choice;
  }

  common::DialogNodeData body() {
    // The five body kinds are equally likely. A choose list holds zero to four choices, each drawn
    // in full before the next.
    switch (below(5)) {
      case 0:
        return common::Say{lines(), next()};
      case 1:
        return common::SayRandom{lines(), next()};
      case 2: {
        common::Choose choose;
        choose.choose.resize(below(5));
        for (auto& c : choose.choose) c = choice();
        return choose;
      }
      case 3:
        return common::Script{text(), next()};
      default:
        return common::ScriptResource{text(), next()};
    }
  }

  // Seeded once in the constructor; every helper advances this one state.
  std::mt19937_64 random_;
  bool hostile_;
};

}  // namespace resource_gen
