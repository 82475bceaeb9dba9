// A scratch folder for the tests that write files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace olpra::test {

// Gives each test its own empty folder under the system temp directory and removes it when the
// object is destroyed; copying is deleted so one object owns the folder.
class Scratch_Dir {
public:
    Scratch_Dir() {
        // Must be constructed while a test runs, as Info is dereferenced.
        const auto* Info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps two processes running the same test apart.
        Path_ = std::filesystem::temp_directory_path() /
                ("olpra-" + std::string(Info->test_suite_name()) + "-" + Info->name() + "-" +
                 std::to_string(::getpid()));
        // Clears leftovers from an earlier run with the same name.
        std::filesystem::remove_all(Path_);
        std::filesystem::create_directories(Path_);
    }
    ~Scratch_Dir() {
        std::error_code Ec;
        // The error-code form keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(Path_, Ec);
    }
    Scratch_Dir(const Scratch_Dir&) = delete;
    Scratch_Dir& operator=(const Scratch_Dir&) = delete;

    // Truncates any file of that name; write failures are not reported.
    std::filesystem::path Write(const std::string& Name, const std::string& Bytes) const {
        const auto File = Path_ / Name;
        std::ofstream Out(File, std::ios::binary);
        Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
        return File;
    }
    const std::filesystem::path& Path() const { return Path_; }

private:
    std::filesystem::path Path_;
};

} // namespace olpra::test
