#include "ops.hpp"

namespace ui::detail {

using nlohmann::json;

void OpWriter::reset() {
  ops_.push_back(json::array({"reset"}));
}

void OpWriter::el(std::int64_t id, std::string_view tag, Ns ns) {
  ops_.push_back(json::array({"el", id, tag, ns == Ns::svg ? "svg" : "html"}));
}

void OpWriter::txt(std::int64_t id, std::string_view text) {
  ops_.push_back(json::array({"txt", id, text}));
}

void OpWriter::attr(std::int64_t id, std::string_view name, std::string_view value) {
  ops_.push_back(json::array({"attr", id, name, value}));
}

void OpWriter::unattr(std::int64_t id, std::string_view name) {
  ops_.push_back(json::array({"unattr", id, name}));
}

void OpWriter::prop(std::int64_t id, std::string_view name, std::string_view value) {
  ops_.push_back(json::array({"prop", id, name, value}));
}

void OpWriter::settxt(std::int64_t id, std::string_view text) {
  ops_.push_back(json::array({"settxt", id, text}));
}

void OpWriter::ins(std::int64_t parent, std::int64_t id, std::optional<std::int64_t> before) {
  ops_.push_back(json::array({"ins", parent, id, before ? json(*before) : json(nullptr)}));
}

void OpWriter::rm(std::int64_t id) {
  ops_.push_back(json::array({"rm", id}));
}

void OpWriter::listen(std::string_view type) {
  ops_.push_back(json::array({"listen", type}));
}

void OpWriter::observe(std::int64_t id) {
  ops_.push_back(json::array({"observe", id}));
}

void OpWriter::unobserve(std::int64_t id) {
  ops_.push_back(json::array({"unobserve", id}));
}

json OpWriter::take() {
  return std::exchange(ops_, json::array());
}

std::string json_text(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string batch_text(std::uint64_t seq, json ops) {
  json batch = json::object();
  batch["seq"] = seq;
  batch["ops"] = std::move(ops);
  return json_text(batch);
}

}  // namespace ui::detail
