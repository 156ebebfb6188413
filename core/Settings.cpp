#include "core/Settings.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "core/Log.h"

namespace core {
namespace fs = std::filesystem;

namespace {

class MemorySettingsBackend final : public SettingsBackend {
public:
    std::map<std::string, int> loadAll() override { return values_; }
    void write(const std::string& key, int value) override { values_[key] = value; }
    void erase(const std::string& key) override { values_.erase(key); }

private:
    std::map<std::string, int> values_;
};

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

std::string quoted(const fs::path& file) { return "\"" + file.string() + "\""; }

// Runs SQL without parameters; the first column of its first row, if any, goes
// to firstValue. On failure `why` holds SQLite's message.
bool execute(sqlite3* db, const char* sql, std::string& why, std::string* firstValue = nullptr) {
    auto keepFirst = [](void* out, int columns, char** values, char**) {
        auto* first = static_cast<std::string*>(out);
        if (first && first->empty() && columns > 0 && values[0]) *first = values[0];
        return 0;
    };
    char* message = nullptr;
    if (sqlite3_exec(db, sql, keepFirst, firstValue, &message) == SQLITE_OK) return true;
    why = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

Statement prepare(sqlite3* db, const char* sql, std::string& why) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) why = sqlite3_errmsg(db);
    return Statement(raw);
}

class SqliteSettingsBackend final : public SettingsBackend {
public:
    // Null, with the reason in `why`, when the file cannot be opened or created
    // or does not read as a settings database.
    static std::unique_ptr<SqliteSettingsBackend> open(const fs::path& file, std::string& why) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        Database db(raw);  // SQLite may hand out a handle even when opening fails; it must still be closed
        if (rc != SQLITE_OK) {
            why = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
            return nullptr;
        }
        // The file is tiny, so checking all of it up front is cheap, and a damaged
        // page is found now rather than on some later write.
        std::string check;
        if (!execute(db.get(), "PRAGMA quick_check", why, &check)) return nullptr;
        if (check != "ok") {
            why = "integrity check failed: " + check;
            return nullptr;
        }
        // FULL: a write is on the disk before setInt returns, so neither a killed
        // process nor a power cut loses it. Settings change rarely; the syncs are cheap.
        if (!execute(db.get(), "PRAGMA synchronous = FULL", why)) return nullptr;
        if (!execute(db.get(), "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
                     why)) {
            return nullptr;
        }
        // These fail on a table of another shape, which is just as unusable.
        Statement select = prepare(db.get(), "SELECT key, value FROM settings", why);
        Statement upsert = prepare(db.get(), "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", why);
        Statement remove = prepare(db.get(), "DELETE FROM settings WHERE key = ?1", why);
        if (!select || !upsert || !remove) return nullptr;
        return std::unique_ptr<SqliteSettingsBackend>(new SqliteSettingsBackend(
            file, std::move(db), std::move(select), std::move(upsert), std::move(remove)));
    }

    std::map<std::string, int> loadAll() override {
        std::map<std::string, int> values;
        sqlite3_stmt* s = select_.get();
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            auto key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            values[std::string(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)))] =
                sqlite3_column_int(s, 1);
        }
        if (rc != SQLITE_DONE) log::error("cannot read settings from " + quoted(file_) + ": " + sqlite3_errmsg(db_.get()));
        sqlite3_reset(s);
        return values;
    }

    // Each statement runs in autocommit mode: it is one transaction of its own,
    // committed (and synced) before the call returns.
    void write(const std::string& key, int value) override {
        sqlite3_stmt* s = upsert_.get();
        bindKey(s, key);
        sqlite3_bind_int(s, 2, value);
        run(s, "save", key);
    }

    void erase(const std::string& key) override {
        sqlite3_stmt* s = remove_.get();
        bindKey(s, key);
        run(s, "delete", key);
    }

private:
    SqliteSettingsBackend(fs::path file, Database db, Statement select, Statement upsert, Statement remove)
        : file_(std::move(file)),
          db_(std::move(db)),
          select_(std::move(select)),
          upsert_(std::move(upsert)),
          remove_(std::move(remove)) {}

    static void bindKey(sqlite3_stmt* s, const std::string& key) {
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }

    void run(sqlite3_stmt* s, std::string_view action, const std::string& key) {
        if (sqlite3_step(s) != SQLITE_DONE) {
            log::error("cannot " + std::string(action) + " setting \"" + key + "\" in " + quoted(file_) + ": " +
                       sqlite3_errmsg(db_.get()));
        }
        sqlite3_reset(s);
    }

    fs::path file_;
    Database db_;  // declared before the statements, so it is closed after them
    Statement select_;
    Statement upsert_;
    Statement remove_;
};

bool pathExists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

fs::path firstFreeCorruptName(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path candidate = file;
        candidate += ".corrupt-" + std::to_string(n);
        if (!pathExists(candidate)) return candidate;
    }
}

// A leftover journal belongs to the old file: it goes with it, or SQLite would
// play it back into the fresh database.
void moveJournalsAlong(const fs::path& file, const fs::path& aside) {
    for (const char* suffix : {"-journal", "-wal"}) {
        fs::path journal = file;
        journal += suffix;
        if (!pathExists(journal)) continue;
        fs::path target = aside;
        target += suffix;
        std::error_code ec;
        fs::rename(journal, target, ec);
        if (ec) fs::remove(journal, ec);
    }
}

}  // namespace

std::unique_ptr<SettingsBackend> makeMemorySettingsBackend() { return std::make_unique<MemorySettingsBackend>(); }

std::unique_ptr<SettingsBackend> openSqliteSettingsBackend(const fs::path& file) {
    const std::string notKept = "; settings will not be kept after this run";
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);  // a failure shows when opening

    std::string why;
    if (auto backend = SqliteSettingsBackend::open(file, why)) return backend;
    if (!pathExists(file)) {
        log::error("cannot create settings file " + quoted(file) + " (" + why + ")" + notKept);
        return makeMemorySettingsBackend();
    }

    const fs::path aside = firstFreeCorruptName(file);
    fs::rename(file, aside, ec);
    if (ec) {
        log::error("settings file " + quoted(file) + " is unusable (" + why + ")");
        log::error("cannot move " + quoted(file) + " aside (" + ec.message() + ")" + notKept);
        return makeMemorySettingsBackend();
    }
    moveJournalsAlong(file, aside);
    log::error("settings file " + quoted(file) + " is unusable (" + why + "); moved it to " + quoted(aside) +
               " and started with empty settings");

    if (auto backend = SqliteSettingsBackend::open(file, why)) return backend;
    log::error("cannot create settings file " + quoted(file) + " (" + why + ")" + notKept);
    return makeMemorySettingsBackend();
}

fs::path defaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return fs::path(xdg) / "snackbox";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : "";
    }
    return fs::path(home) / ".local" / "share" / "snackbox";
}

Settings::Settings(std::unique_ptr<SettingsBackend> backend)
    : backend_(std::move(backend)), values_(backend_->loadAll()) {}

int Settings::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Settings::setInt(const std::string& key, int value) {
    backend_->write(key, value);
    values_[key] = value;
}

bool Settings::hasKey(const std::string& key) const { return values_.contains(key); }

void Settings::deleteKey(const std::string& key) {
    backend_->erase(key);
    values_.erase(key);
}

}  // namespace core
