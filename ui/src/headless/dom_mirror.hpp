#pragma once
// An in-memory DOM that applies batches exactly as the page script does, and refuses any
// batch the page could not apply (an unknown id, an out-of-order seq, a malformed op).

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ui::headless {

struct MirrorNode {
  std::int64_t id = 0;
  bool is_text = false;
  std::string tag;  // elements
  bool svg = false;
  std::vector<std::pair<std::string, std::string>> attrs;  // in the order they were set
  std::string text;                                        // text nodes
  std::optional<std::string> value;                        // the `value` property once set
  bool observed = false;
  MirrorNode* parent = nullptr;
  std::vector<MirrorNode*> children;

  const std::string* attr(std::string_view name) const;
};

class DomMirror {
 public:
  DomMirror();

  // Applies one batch text; throws std::runtime_error when the page could not apply it.
  void apply(std::string_view batch_json);

  const MirrorNode& body() const { return *root_; }
  const MirrorNode& head() const { return *head_; }
  const MirrorNode* find(std::int64_t id) const;
  MirrorNode* find(std::int64_t id);
  bool listening(std::string_view type) const { return listening_.contains(std::string(type)); }
  std::uint64_t last_seq() const { return last_seq_; }

  // A canonical text of a subtree: tags (SVG ones as "svg:tag"), attributes sorted by name,
  // the value property as ".value", texts escaped.
  static std::string serialize(const MirrorNode& node);
  static std::string text_content(const MirrorNode& node);

 private:
  MirrorNode& node(std::int64_t id);
  MirrorNode& element(std::int64_t id);
  void create(std::int64_t id, bool is_text);
  // Builds one node of a tree op (and its subtree); `next` is the id an unstated node takes.
  MirrorNode& build(const nlohmann::json& shape, std::optional<std::int64_t>& next);
  void detach(MirrorNode& node);
  void forget(MirrorNode& node);
  void clear();

  std::unordered_map<std::int64_t, std::unique_ptr<MirrorNode>> nodes_;
  MirrorNode* root_;
  MirrorNode* head_;
  std::set<std::string> listening_;
  std::uint64_t last_seq_ = 0;
};

}  // namespace ui::headless
