/*
 * Turns TOML text into a DialogResource. parse_toml_document parses the text, then ResourceReader
 * walks the root table, its "nodes" array and each node's "meta", filling the output and stopping
 * at the first fault. Every read method returns false once fail has stored a message and a source
 * region in error_, and dialog_resource_from_toml renders that pair as the report. Keys are
 * visited in the order they appear in the text rather than in toml++'s sorted order, so among the
 * keys read, the earliest fault in the text is the one reported.
 */
#include "toml_reader.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <span>
#include <string_view>
#include <utility>

#include "node_body.hpp"
#include "os_error.hpp"
#include "toml_document.hpp"
#include "toml_source_text.hpp"
#include "toml_value_text.hpp"

namespace common {

namespace {

// Short names of the two number types in "expected" texts.
constexpr std::string_view kIntegerType = "i64";
constexpr std::string_view kFloatType = "f64";

struct ReadError {
  std::string message;
  toml::source_region where;
};

toml::source_region root_region() {
  toml::source_region region;
  region.begin = toml::source_position{1, 1};
  region.end = region.begin;
  return region;
}

// toml++ gives every parsed value a position; should one lack it, its key's stands in.
const toml::source_region& where_of(const toml::node& value, const toml::source_region& fallback) {
  return value.source().begin ? value.source() : fallback;
}

bool before(const toml::source_position& a, const toml::source_position& b) {
  return a.line != b.line ? a.line < b.line : a.column < b.column;
}

// A Field points into the table it was found in, so it is valid only while that table lives.
struct Field {
  std::size_t slot;  // index into the names asked for
  const toml::key* key;
  const toml::node* value;
};

// The entries of `table` among `names`, in the order of the text. toml++ keeps a table sorted
// by key, so the order comes from the keys' positions; keys not asked for are never looked at.
template <std::size_t N>
std::span<const Field> fields_in_text_order(const toml::table& table,
                                            const std::array<std::string_view, N>& names,
                                            std::array<Field, N>& storage) {
  std::size_t count = 0;
  for (std::size_t slot = 0; slot < N; ++slot) {
    const auto it = table.find(names[slot]);
    if (it == table.end()) continue;
    // At most four entries: an insertion in place is all the sorting they need.
    const Field field{slot, &it->first, &it->second};
    std::size_t at = count++;
    for (; at > 0 && before(field.key->source().begin, storage[at - 1].key->source().begin); --at) {
      storage[at] = storage[at - 1];
    }
    storage[at] = field;
  }
  // The span views the caller's storage array, which each caller keeps in its own frame for as
  // long as it loops over the result.
  return {storage.data(), count};
}

std::string missing_field(std::string_view name) {
  return "missing field `" + std::string(name) + "`";
}

class ResourceReader {
 public:
  explicit ResourceReader(std::string_view text) : source_(text) {}

  const ReadError& error() const { return error_; }

  // Only "id" is required. Its absence is reported after every present field was read, so a type
  // fault in "nodes" is reported ahead of a missing id.
  bool read_resource(const toml::table& root, DialogResource& out) {
    static constexpr std::array<std::string_view, 3> kNames{"id", "entry_node_id", "nodes"};
    std::array<Field, kNames.size()> storage;
    bool has_id = false;
    for (const Field& field : fields_in_text_order(root, kNames, storage)) {
      const toml::source_region& key_region = field.key->source();
      bool ok = true;
      // The slot is the index into kNames: 0 is id, 1 is entry_node_id and anything else is nodes.
      switch (field.slot) {
        case 0:
          ok = read_integer(*field.value, key_region, out.id);
          has_id = true;
          break;
        case 1:
          ok = read_integer(*field.value, key_region, out.entry_node_id);
          break;
        default:
          ok = read_nodes(*field.value, key_region, out.nodes);
          break;
      }
      if (!ok) return false;
    }
    if (!has_id) return fail(missing_field("id"), root_region());
    return true;
  }

 private:
  // Returns false so that callers can end with `return fail(...)`; every caller returns at once on
  // false, so error_ holds the first fault.
  bool fail(std::string message, const toml::source_region& where) {
    error_ = ReadError{std::move(message), where};
    return false;
  }

  bool invalid_type(const toml::node& value, const toml::source_region& fallback,
                    std::string_view expected) {
    return fail(
        "invalid type: " + describe_toml_value(value) + ", expected " + std::string(expected),
        where_of(value, fallback));
  }

  bool read_integer(const toml::node& value, const toml::source_region& fallback,
                    std::int64_t& out) {
    // Only a TOML integer passes; a float such as 1.0 is refused with "expected i64".
    const auto* integer = value.as_integer();
    if (integer == nullptr) return invalid_type(value, fallback, kIntegerType);
    out = integer->get();
    return true;
  }

  // An integer is taken as the float of the same value.
  bool read_float(const toml::node& value, const toml::source_region& fallback, double& out) {
    if (const auto* number = value.as_floating_point()) {
      out = number->get();
      // toml++ drops the sign of "-nan"; the text still has it.
      if (std::isnan(out)) out = std::copysign(out, negative_in_text(value) ? -1.0 : 1.0);
      return true;
    }
    if (const auto* integer = value.as_integer()) {
      // Integers beyond 2^53 in magnitude round to the nearest double.
      out = static_cast<double>(integer->get());
      return true;
    }
    return invalid_type(value, fallback, kFloatType);
  }

  bool read_nodes(const toml::node& value, const toml::source_region& fallback,
                  std::vector<DialogNode>& out) {
    const auto* array = value.as_array();
    if (array == nullptr) return invalid_type(value, fallback, "a sequence");
    // Items without a position of their own are reported at the array, or at the "nodes" key when
    // the array has none either.
    const toml::source_region& array_region = where_of(value, fallback);
    out.reserve(array->size());
    for (const auto& item : *array) {
      DialogNode node;
      if (!read_node(item, array_region, node)) return false;
      out.push_back(std::move(node));
    }
    return true;
  }

  bool read_node(const toml::node& item, const toml::source_region& fallback, DialogNode& out) {
    const toml::table* table = item.as_table();
    // A date-time stands for a table holding none of our keys.
    if (table == nullptr && is_toml_date_time(item)) {
      return fail(missing_field("id"), where_of(item, fallback));
    }
    if (table == nullptr) return invalid_type(item, fallback, "struct DialogNode");
    const toml::source_region& node_region = where_of(item, fallback);

    static constexpr std::array<std::string_view, 2> kNames{"id", "meta"};
    std::array<Field, kNames.size()> storage;
    bool has_id = false;
    // id and meta are read in text order before the body is recognised, so a bad id or meta is
    // reported ahead of a body that matches no variant.
    for (const Field& field : fields_in_text_order(*table, kNames, storage)) {
      if (field.slot == 0) {
        if (!read_integer(*field.value, field.key->source(), out.id)) return false;
        has_id = true;
      } else {
        // The NodeMeta is created before it is read, so a node whose meta fails is never returned
        // anyway, since the failure ends the read.
        out.meta.emplace();
        if (!read_meta(*field.value, field.key->source(), *out.meta)) return false;
      }
    }
    if (!has_id) return fail(missing_field("id"), node_region);

    // The body is recognised from the whole table; a table that matches none is reported at the
    // node's own region.
    std::optional<DialogNodeData> body = recognise_node_body(*table);
    if (!body) {
      return fail("data did not match any variant of untagged enum DialogNodeData", node_region);
    }
    out.data = std::move(*body);
    return true;
  }

  bool read_meta(const toml::node& value, const toml::source_region& fallback, NodeMeta& out) {
    const toml::source_region& region = where_of(value, fallback);
    // Meta comes as a table of named fields or as an array in field order; either way faults fall
    // back to the meta value's region.
    if (const auto* table = value.as_table()) return read_meta_table(*table, region, out);
    if (const auto* array = value.as_array()) return read_meta_array(*array, region, out);
    // A date-time stands for a table holding none of our keys.
    if (is_toml_date_time(value)) return fail(missing_field("x"), region);
    return invalid_type(value, fallback, "struct NodeMeta");
  }

  // x and y must both be present; width and height are set only when their key appears.
  bool read_meta_table(const toml::table& table, const toml::source_region& region, NodeMeta& out) {
    static constexpr std::array<std::string_view, 4> kNames{"x", "y", "width", "height"};
    std::array<Field, kNames.size()> storage;
    bool has_x = false;
    bool has_y = false;
    for (const Field& field : fields_in_text_order(table, kNames, storage)) {
      const toml::source_region& key_region = field.key->source();
      bool ok = true;
      switch (field.slot) {
        case 0:
          ok = read_float(*field.value, key_region, out.x);
          has_x = true;
          break;
        case 1:
          ok = read_float(*field.value, key_region, out.y);
          has_y = true;
          break;
        case 2:
          ok = read_float(*field.value, key_region, out.width.emplace());
          break;
        default:
          ok = read_float(*field.value, key_region, out.height.emplace());
          break;
      }
      if (!ok) return false;
    }
    if (!has_x) return fail(missing_field("x"), region);
    if (!has_y) return fail(missing_field("y"), region);
    return true;
  }

  // [x, y], [x, y, width] or [x, y, width, height]; items after the fourth are not looked at.
  bool read_meta_array(const toml::array& array, const toml::source_region& region, NodeMeta& out) {
    // Items are read before the length is checked, so [true] is refused for its type, while [1.0]
    // reads x and then fails with "invalid length 1".
    const std::size_t count = std::min<std::size_t>(array.size(), 4);
    for (std::size_t i = 0; i < count; ++i) {
      double value = 0.0;
      // The array's region is only a fallback; invalid_type reports an item at its own position
      // when it has one.
      if (!read_float(array[i], region, value)) return false;
      switch (i) {
        case 0:
          out.x = value;
          break;
        case 1:
          out.y = value;
          break;
        case 2:
          out.width = value;
          break;
        default:
          out.height = value;
          break;
      }
    }
    if (array.size() < 2) {
      return fail("invalid length " + std::to_string(array.size()) +
                      ", expected struct NodeMeta with 4 elements",
                  region);
    }
    return true;
  }

  // The text at the value's start position begins with '-' exactly when the literal was written
  // "-nan" (or "-inf", which needs no help).
  bool negative_in_text(const toml::node& value) {
    return source_.from(value.source().begin).starts_with('-');
  }

  // Holds the lazily built line index, which is why negative_in_text and read_float cannot be
  // const.
  SourceText source_;
  ReadError error_;
};

}  // namespace

Result<DialogResource> dialog_resource_from_toml(const std::string& text) {
  try {
    // A parse failure already carries its full report and is passed on unchanged.
    Result<toml::table> document = parse_toml_document(text);
    if (!document) return document.error();
    ResourceReader reader(text);
    DialogResource resource;
    if (!reader.read_resource(*document, resource)) {
      // Only reading faults get rendered here, from the stored region and message.
      return fail(render_toml_report(text, reader.error().where, reader.error().message));
    }
    return resource;
  } catch (const std::bad_alloc&) {
    // Running out of memory becomes an ENOMEM error instead of a text report.
    return os_error(ENOMEM);
  } catch (const std::exception& error) {
    // Only running out of memory can get here; it must not cross the library's edge.
    return fail(error.what());
  } catch (...) {
    return fail("unexpected failure while reading the dialog resource");
  }
}

}  // namespace common
