// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/dunehold-core-XXXXXX";
        // mkdtemp fills in the X's in place, so pattern has to be a writable array. On failure it
        // returns null and path_ stays empty.
        const char* made = mkdtemp(pattern);
        path_ = made ? made : "";
    }
    ~TempDir() {
        std::error_code ignored;
        // The empty path of a failed creation is skipped, and the error code form keeps the
        // destructor from throwing.
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

    // Writes bytes to rel (folders are made).
    void Write(const std::string& rel, const std::string& bytes) const {
        std::filesystem::path full(*this / rel);
        std::filesystem::create_directories(full.parent_path());
        // The unnamed stream closes at the end of this statement, so the bytes can be read once
        // Write returns.
        std::ofstream(full, std::ios::binary) << bytes;
    }

private:
    std::string path_;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
