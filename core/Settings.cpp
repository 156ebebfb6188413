#include "core/Settings.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <limits>
#include <optional>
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

// Why a database could not be used: only Damaged justifies moving the file aside.
enum class Trouble { None, Damaged, Unavailable };

Trouble troubleOf(int rc) {
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_DONE:
        case SQLITE_ROW: return Trouble::None;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_ERROR:  // on our own fixed statements: a table of another shape
        case SQLITE_MISMATCH: return Trouble::Damaged;
        default: return Trouble::Unavailable;  // busy, locked, I/O, read-only, full, no memory...
    }
}

struct OpenFailure {
    Trouble trouble = Trouble::None;
    std::string why;
};

// Runs SQL without parameters; the first column of its first row, if any, goes
// to firstValue. Returns SQLite's code; on failure `why` holds its message.
int execute(sqlite3* db, const char* sql, std::string& why, std::string* firstValue = nullptr) {
    auto keepFirst = [](void* out, int columns, char** values, char**) {
        auto* first = static_cast<std::string*>(out);
        if (first && first->empty() && columns > 0 && values[0]) *first = values[0];
        return 0;
    };
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, keepFirst, firstValue, &message);
    if (rc != SQLITE_OK) why = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return rc;
}

Statement prepare(sqlite3* db, const char* sql, std::string& why, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (rc != SQLITE_OK) why = sqlite3_errmsg(db);
    return Statement(raw);
}

constexpr long long kIntMin = std::numeric_limits<int>::min();
constexpr long long kIntMax = std::numeric_limits<int>::max();

class SqliteSettingsBackend final : public SettingsBackend {
public:
    // Null, with the reason in `failure`, when the file cannot be opened or
    // created or does not read as a settings database.
    static std::unique_ptr<SqliteSettingsBackend> open(const fs::path& file, int busyTimeoutMs, OpenFailure& failure) {
        std::string& why = failure.why;
        auto fail = [&](int rc) {
            failure.trouble = troubleOf(rc);
            if (failure.trouble == Trouble::None) failure.trouble = Trouble::Damaged;
            return nullptr;
        };
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        Database db(raw);  // SQLite may hand out a handle even when opening fails; it must still be closed
        if (rc != SQLITE_OK) {
            why = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
            failure.trouble = Trouble::Unavailable;
            return nullptr;
        }
        // Another copy of the game may be saving right now: wait for it rather
        // than take its lock for damage.
        sqlite3_busy_timeout(db.get(), busyTimeoutMs);
        sqlite3_extended_result_codes(db.get(), 1);
        // The file is tiny, so checking all of it up front is cheap, and a damaged
        // page is found now rather than on some later write.
        std::string check;
        if ((rc = execute(db.get(), "PRAGMA quick_check", why, &check)) != SQLITE_OK) return fail(rc);
        if (check != "ok") {
            why = "integrity check failed: " + check;
            failure.trouble = Trouble::Damaged;
            return nullptr;
        }
        // Readers and one writer side by side. Where the platform cannot share
        // memory between connections the mode stays a rollback journal, which
        // is just as safe, only less concurrent: no error for that.
        std::string ignored;
        execute(db.get(), "PRAGMA journal_mode = WAL", ignored);
        // FULL: a write is on the disk before setInt returns, so neither a killed
        // process nor a power cut loses it. Settings change rarely; the syncs are cheap.
        if ((rc = execute(db.get(), "PRAGMA synchronous = FULL", why)) != SQLITE_OK) return fail(rc);
        if ((rc = execute(db.get(),
                          "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL)", why)) !=
            SQLITE_OK)
            return fail(rc);
        // These fail on a table of another shape, which is just as unusable.
        Statement select = prepare(db.get(), "SELECT key, value FROM settings", why, rc);
        if (!select) return fail(rc);
        Statement upsert = prepare(db.get(), "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", why, rc);
        if (!upsert) return fail(rc);
        Statement remove = prepare(db.get(), "DELETE FROM settings WHERE key = ?1", why, rc);
        if (!remove) return fail(rc);
        return std::unique_ptr<SqliteSettingsBackend>(
            new SqliteSettingsBackend(file, std::move(db), std::move(select), std::move(upsert), std::move(remove)));
    }

    ~SqliteSettingsBackend() override {
        if (!pending_.empty()) flush();
    }

    std::map<std::string, int> loadAll() override {
        std::map<std::string, int> values;
        sqlite3_stmt* s = select_.get();
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            std::string key(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
            if (auto value = storedInt(s, 1)) {
                values[key] = *value;
            } else {
                auto shown = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
                log::error("stored setting \"" + key + "\" in " + quoted(file_) + " holds \"" +
                           excerpt(shown ? shown : "") + "\", not a whole number from " + std::to_string(kIntMin) +
                           " to " + std::to_string(kIntMax) + "; it reads as its default");
            }
        }
        if (rc != SQLITE_DONE)
            log::error("cannot read settings from " + quoted(file_) + ": " + sqlite3_errmsg(db_.get()));
        sqlite3_reset(s);
        return values;
    }

    void write(const std::string& key, int value) override {
        pending_[key] = value;
        flush();
    }

    void erase(const std::string& key) override {
        pending_[key] = std::nullopt;
        flush();
    }

private:
    SqliteSettingsBackend(fs::path file, Database db, Statement select, Statement upsert, Statement remove)
        : file_(std::move(file)),
          db_(std::move(db)),
          select_(std::move(select)),
          upsert_(std::move(upsert)),
          remove_(std::move(remove)) {}

    static std::optional<int> storedInt(sqlite3_stmt* s, int column) {
        if (sqlite3_column_type(s, column) != SQLITE_INTEGER) return std::nullopt;
        sqlite3_int64 v = sqlite3_column_int64(s, column);
        if (v < kIntMin || v > kIntMax) return std::nullopt;
        return static_cast<int>(v);
    }

    static std::string excerpt(std::string text) {
        if (text.size() > 40) {
            // Shortened in place: g++ 12 misreads substr(...) + "..." as out of bounds.
            text.resize(37);
            text += "...";
        }
        return text;
    }

    static void bindKey(sqlite3_stmt* s, const std::string& key) {
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }

    // Saves what is waiting, oldest key first. Each statement runs in
    // autocommit mode: one transaction of its own, committed (and synced)
    // before it returns. A save that still fails after the busy wait stays
    // waiting for the next one; the log says so once per run of failures.
    void flush() {
        while (!pending_.empty()) {
            auto it = pending_.begin();
            sqlite3_stmt* s = it->second ? upsert_.get() : remove_.get();
            bindKey(s, it->first);
            if (it->second) sqlite3_bind_int(s, 2, *it->second);
            int rc = sqlite3_step(s);
            sqlite3_reset(s);
            if (rc != SQLITE_DONE) {
                if (!failing_)
                    log::error("cannot save setting \"" + it->first + "\" in " + quoted(file_) + ": " +
                               sqlite3_errmsg(db_.get()) + "; it is kept in memory and saved with the next change");
                failing_ = true;
                return;
            }
            pending_.erase(it);
        }
        if (failing_) log::info("settings saved to " + quoted(file_) + " again");
        failing_ = false;
    }

    fs::path file_;
    Database db_;  // declared before the statements, so it is closed after them
    Statement select_;
    Statement upsert_;
    Statement remove_;
    std::map<std::string, std::optional<int>> pending_;  // nullopt: a deletion
    bool failing_ = false;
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
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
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

std::unique_ptr<SettingsBackend> openSqliteSettingsBackend(const fs::path& file, int busyTimeoutMs) {
    const std::string notKept = "; settings will not be kept after this run";
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);  // a failure shows when opening

    OpenFailure failure;
    if (auto backend = SqliteSettingsBackend::open(file, busyTimeoutMs, failure)) return backend;
    if (!pathExists(file)) {
        log::error("cannot create settings file " + quoted(file) + " (" + failure.why + ")" + notKept);
        return makeMemorySettingsBackend();
    }
    if (failure.trouble != Trouble::Damaged) {
        // In use by another process, or out of reach: the file is left as it is.
        log::error("cannot use settings file " + quoted(file) + " (" + failure.why + "); left it in place" + notKept);
        return makeMemorySettingsBackend();
    }

    const fs::path aside = firstFreeCorruptName(file);
    fs::rename(file, aside, ec);
    if (ec) {
        log::error("settings file " + quoted(file) + " is unusable (" + failure.why + ")");
        log::error("cannot move " + quoted(file) + " aside (" + ec.message() + ")" + notKept);
        return makeMemorySettingsBackend();
    }
    moveJournalsAlong(file, aside);
    log::error("settings file " + quoted(file) + " is unusable (" + failure.why + "); moved it to " + quoted(aside) +
               " and started with empty settings");

    if (auto backend = SqliteSettingsBackend::open(file, busyTimeoutMs, failure)) return backend;
    log::error("cannot create settings file " + quoted(file) + " (" + failure.why + ")" + notKept);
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
