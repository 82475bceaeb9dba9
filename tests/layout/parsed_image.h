// The image a reader gave for bytes a test expects it to accept; a refusal
// fails the test with its reason and gives an empty image.
#pragma once

#include <gtest/gtest.h>

#include <variant>

namespace olpra::test {

template <class Image, class Failure>
Image Parsed_Image(const std::variant<Image, Failure>& Result) {
    EXPECT_TRUE(std::holds_alternative<Image>(Result)) << std::get<Failure>(Result).Reason;
    return std::holds_alternative<Image>(Result) ? std::get<Image>(Result) : Image{};
}

} // namespace olpra::test
