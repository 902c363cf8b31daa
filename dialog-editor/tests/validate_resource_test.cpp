/*
 * Checks the text validate_resource returns for a failing dialog resource: errors come before
 * warnings, one per line, each naming the node and, in brackets, the field and target at fault.
 * Warnings alone still pass.
 */
#include "main/validate_resource.hpp"

#include <gtest/gtest.h>

#include "resource_builders.hpp"

namespace editor {
namespace {

using namespace testing_support;

TEST(ValidateResource, ErrorsThenWarningsOneLineEach) {
  const auto result = validate_resource(resource_of(1, {say_node(1, 7), say_node(3)}));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message,
            "Error: node 1 [next -> 7] next reference does not exist\n"
            "Warning: node 3 node is unreachable from entry");
}

TEST(ValidateResource, NoNodesIsASingleLine) {
  const auto result = validate_resource(resource_of(0, {}));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message, "Error: node 0 [nodes] dialog has no nodes");
}

// A choice with no next or with -1 passes, while 12 and -7 are reported; the bracket names the
// choice by its index, 2 for "c".
TEST(ValidateResource, ChoiceErrorsNameTheChoiceAndNegativeIds) {
  const auto result = validate_resource(resource_of(
      2, {choose_node(2, {choice("a"), choice("b", -1), choice("c", 12)}), say_node(4, -7)}));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message,
            "Error: node 2 [choose[2].next -> 12] choice next reference does not exist\n"
            "Error: node 4 [next -> -7] next reference does not exist\n"
            "Warning: node 4 node is unreachable from entry");
}

TEST(ValidateResource, WarningsAloneDoNotFail) {
  EXPECT_TRUE(validate_resource(resource_of(1, {say_node(1, -1), say_node(3)})));
}

}  // namespace
}  // namespace editor
