// What the writer writes, the reader reads back as the same resource.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "resource_generator.hpp"
#include "toml_reader.hpp"
#include "toml_writer.hpp"

namespace {

using common::DialogResource;

// NaN never equals itself; give every NaN one stand-in per sign (a value the generator never
// makes) so that == can compare the rest. -0.0 against 0.0 is caught by the written text.
void mark_nans(DialogResource& resource) {
  const auto mark = [](double& value) {
    if (std::isnan(value)) value = std::signbit(value) ? -123.0e-300 : 123.0e-300;
  };
  for (auto& node : resource.nodes) {
    if (!node.meta) continue;
    mark(node.meta->x);
    mark(node.meta->y);
    if (node.meta->width) mark(*node.meta->width);
    if (node.meta->height) mark(*node.meta->height);
  }
}

TEST(ReaderReadBack, GeneratedResourcesSurviveWriteAndRead) {
  for (std::uint64_t seed = 1; seed <= 400; ++seed) {
    resource_gen::ResourceGenerator generate(seed);
    DialogResource original = generate.resource(seed % 13);
    const std::string written = common::dialog_resource_to_toml(original);
    auto read = common::dialog_resource_from_toml(written);
    ASSERT_TRUE(read) << "seed " << seed << "\n" << written << "\n" << read.error().message;
    EXPECT_EQ(common::dialog_resource_to_toml(*read), written) << "seed " << seed;
    mark_nans(original);
    mark_nans(*read);
    EXPECT_EQ(*read, original) << "seed " << seed << "\n" << written;
  }
}

TEST(ReaderReadBack, TypicalLargeResource) {
  resource_gen::ResourceGenerator generate(7, resource_gen::Profile::Typical);
  const DialogResource original = generate.resource(2000);
  auto read = common::dialog_resource_from_toml(common::dialog_resource_to_toml(original));
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(*read, original);
}

}  // namespace
