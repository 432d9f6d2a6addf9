#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "durability/StoreSnapshot.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kv::testing {

// A connection of its own to an existing preferences file, reading every row as the next start would.
// It never checkpoints, on close either, so the files stay as their last writer left them.
class StoreReader {
public:
    // Throws std::runtime_error when the file cannot be opened.
    explicit StoreReader(const std::filesystem::path& path);
    ~StoreReader();
    StoreReader(const StoreReader&) = delete;
    StoreReader& operator=(const StoreReader&) = delete;

    // Every row, stamped with the frame given; throws std::runtime_error on a failed read.
    StoreSnapshot Read(std::int64_t frame);
    // SQLite's full check of the file (keys in order included): "ok" when sound.
    std::string IntegrityCheck();

private:
    std::string Error() const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
};

}  // namespace kv::testing
