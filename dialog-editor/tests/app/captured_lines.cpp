/*
 * Runs an action while gtest captures both standard streams, splits each captured text into lines,
 * and drops the canvas and graph-build lines. Document tests then compare only their own output.
 */
#include "captured_lines.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace editor::testing_support {

namespace {

// Matching is by prefix only, so a document line that happens to start with one of these texts is
// dropped as well.
bool is_canvas_line(const std::string& line) {
  return line.starts_with("canvas: ") || line.starts_with("Canvas: ") ||
         line.starts_with("Warning: Could not find target node with ID ");
}

std::vector<std::string> document_lines(const std::string& text) {
  std::vector<std::string> kept;
  for (std::string& line : split_lines(text)) {
    if (!is_canvas_line(line)) kept.push_back(std::move(line));
  }
  return kept;
}

}  // namespace

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

CapturedLines capture_lines(const std::function<void()>& action) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  action();
  const std::string out = ::testing::internal::GetCapturedStdout();
  const std::string err = ::testing::internal::GetCapturedStderr();
  return {document_lines(out), document_lines(err)};
}

}  // namespace editor::testing_support
