#include "core/SettingsSqlite.h"

#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <system_error>

#include "core/Log.h"

namespace core {
namespace fs = std::filesystem;

namespace {

struct DatabaseCloser {
    // close_v2: a connection replaced while its statements still exist closes once they are gone.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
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

// Failures after which the file may still be read as it stands: it cannot be
// written, but it is not in another writer's hands.
bool mayStillBeRead(int rc) {
    switch (rc & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_IOERR:
        case SQLITE_FULL: return true;
        default: return false;
    }
}

struct OpenFailure {
    Trouble trouble = Trouble::None;
    int rc = SQLITE_OK;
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

// How a file is opened: for writing, for reading, or, where even reading
// would need the write-ahead log's side files created (read-only or full
// media), as a file nobody changes.
enum class Access { ReadWrite, ReadOnly, Immutable };

// SQLite's URI form of a path: the characters it reads as delimiters escaped.
std::string fileUri(const fs::path& file, const char* query) {
    std::string uri = "file:";
    for (char c : fs::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    return uri + query;
}

struct Connection {
    Database db;  // declared first, so it is closed after the statements
    Statement select;
    Statement version;
    Statement upsert;  // upsert and remove: null when the file is open for reading only
    Statement remove;

    bool writable() const { return upsert != nullptr; }
};

// Null, with the reason in `failure`, when the file cannot be opened (or
// created) as `access` asks or does not read as a settings database.
std::optional<Connection> connect(const fs::path& file, int busyTimeoutMs, Access access, OpenFailure& failure) {
    std::string& why = failure.why;
    auto fail = [&](int rc) -> std::optional<Connection> {
        failure.rc = rc;
        failure.trouble = troubleOf(rc);
        if (failure.trouble == Trouble::None) failure.trouble = Trouble::Damaged;
        // A look that only reads may be reading around another copy's
        // unfinished write: what it finds is no proof of damage.
        if (access != Access::ReadWrite) failure.trouble = Trouble::Unavailable;
        return std::nullopt;
    };
    sqlite3* raw = nullptr;
    int rc = access == Access::ReadWrite
                 ? sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
             : access == Access::ReadOnly ? sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr)
                                          : sqlite3_open_v2(fileUri(file, "?immutable=1").c_str(), &raw,
                                                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Connection c{Database(raw), {}, {}, {}, {}};  // a handle may come even when opening fails; it must be closed
    if (rc != SQLITE_OK) {
        why = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        failure.rc = rc;
        failure.trouble = Trouble::Unavailable;
        return std::nullopt;
    }
    sqlite3* db = c.db.get();
    // Another copy of the game may be saving right now: wait for it rather
    // than take its lock for damage.
    sqlite3_busy_timeout(db, busyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    // The file is tiny, so checking all of it up front is cheap, and a damaged
    // page is found now rather than on some later write.
    std::string check;
    if ((rc = execute(db, "PRAGMA quick_check", why, &check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        why = "integrity check failed: " + check;
        failure.trouble = access == Access::ReadWrite ? Trouble::Damaged : Trouble::Unavailable;
        return std::nullopt;
    }
    if (access == Access::ReadWrite) {
        // SQLite opens a file it may not write for reading, without a word.
        if (sqlite3_db_readonly(db, "main") == 1) {
            why = "the file is read-only";
            failure.rc = SQLITE_READONLY;
            failure.trouble = Trouble::Unavailable;
            return std::nullopt;
        }
        // Readers and one writer side by side. Where the platform cannot share
        // memory between connections the mode stays a rollback journal, which
        // is just as safe, only less concurrent: no error for that.
        std::string ignored;
        execute(db, "PRAGMA journal_mode = WAL", ignored);
        // FULL: a write is on the disk before setInt returns, so neither a killed
        // process nor a power cut loses it. Settings change rarely; the syncs are cheap.
        if ((rc = execute(db, "PRAGMA synchronous = FULL", why)) != SQLITE_OK) return fail(rc);
        if ((rc = execute(db, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
                          why)) != SQLITE_OK)
            return fail(rc);
        // These fail on a table of another shape, which is just as unusable.
        c.upsert = prepare(db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", why, rc);
        if (!c.upsert) return fail(rc);
        c.remove = prepare(db, "DELETE FROM settings WHERE key = ?1", why, rc);
        if (!c.remove) return fail(rc);
    }
    c.select = prepare(db, "SELECT key, value FROM settings", why, rc);
    if (!c.select) return fail(rc);
    // Changes whenever another connection commits: cheap enough to ask before every read.
    c.version = prepare(db, "PRAGMA data_version", why, rc);
    if (!c.version) return fail(rc);
    return c;
}

fs::path unsavedFileOf(const fs::path& file) {
    fs::path unsaved = file;
    unsaved += ".unsaved";
    return unsaved;
}

bool pathExists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

using Changes = std::map<std::string, std::optional<int>>;  // nullopt: a deletion

class SqliteSettingsBackend final : public SettingsBackend {
public:
    SqliteSettingsBackend(fs::path file, int busyTimeoutMs, Connection connection, SettingsTrouble trouble)
        : file_(std::move(file)), busyTimeoutMs_(busyTimeoutMs), db_(std::move(connection)), trouble_(trouble) {
        takeUnsavedFromLastRun();
    }

    ~SqliteSettingsBackend() override {
        if (pending_.empty()) return;
        flush();
        if (!pending_.empty()) keepUnsavedForNextRun();
    }

    std::map<std::string, int> loadAll() override {
        reloadDue_ = false;
        readVersion();
        std::map<std::string, int> values;
        sqlite3_stmt* s = db_.select.get();
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            std::string key(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
            if (auto value = storedInt(s, 1)) {
                values[key] = *value;
            } else if (reported_.insert(key).second) {
                auto shown = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
                log::error("stored setting \"" + key + "\" in " + quoted(file_) + " holds \"" +
                           excerpt(shown ? shown : "") + "\", not a whole number from " + std::to_string(kIntMin) +
                           " to " + std::to_string(kIntMax) + "; it reads as its default");
            }
        }
        if (rc != SQLITE_DONE)
            log::error("cannot read settings from " + quoted(file_) + ": " + sqlite3_errmsg(db_.db.get()));
        sqlite3_reset(s);
        for (auto& [key, value] : pending_) {
            if (value)
                values[key] = *value;
            else
                values.erase(key);
        }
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

    bool changedElsewhere() override {
        long long seen = version_;
        readVersion();
        return reloadDue_ || version_ != seen;
    }

    SettingsTrouble trouble() const override { return trouble_; }

private:
    void readVersion() {
        sqlite3_stmt* s = db_.version.get();
        if (sqlite3_step(s) == SQLITE_ROW) version_ = sqlite3_column_int64(s, 0);
        sqlite3_reset(s);
    }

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

    // A file read as it stands is tried for writing again with each change:
    // the disk may have room again, or the media may have been remounted.
    bool reopenForWriting() {
        OpenFailure failure;
        auto connection = connect(file_, busyTimeoutMs_, Access::ReadWrite, failure);
        if (!connection) {
            reportFailure("cannot save settings in " + quoted(file_) + " (" + failure.why + ")");
            return false;
        }
        db_ = std::move(*connection);
        // What other copies stored while this one could only read is read again.
        reloadDue_ = true;
        return true;
    }

    // Saves what is waiting, oldest key first. Each statement runs in
    // autocommit mode: one transaction of its own, committed (and synced)
    // before it returns. A save that still fails after the busy wait stays
    // waiting for the next one; the log says so once per run of failures.
    void flush() {
        if (!db_.writable() && !reopenForWriting()) return;
        while (!pending_.empty()) {
            auto it = pending_.begin();
            sqlite3_stmt* s = it->second ? db_.upsert.get() : db_.remove.get();
            bindKey(s, it->first);
            if (it->second) sqlite3_bind_int(s, 2, *it->second);
            int rc = sqlite3_step(s);
            sqlite3_reset(s);
            if (rc != SQLITE_DONE) {
                reportFailure("cannot save setting \"" + it->first + "\" in " + quoted(file_) + ": " +
                              sqlite3_errmsg(db_.db.get()));
                return;
            }
            pending_.erase(it);
        }
        if (unsavedOnDisk_) {
            std::error_code ec;
            fs::remove(unsavedFileOf(file_), ec);
            unsavedOnDisk_ = false;
        }
        if (trouble_ != SettingsTrouble::None) log::info("settings saved to " + quoted(file_) + " again");
        trouble_ = SettingsTrouble::None;
    }

    void reportFailure(const std::string& what) {
        if (trouble_ != SettingsTrouble::None) return;  // said already, for this run of failures
        log::error(what + "; kept in memory and saved with the next change");
        trouble_ = SettingsTrouble::SaveFailing;
    }

    // Changes the last run could not store are stored now, over what the file holds.
    void takeUnsavedFromLastRun() {
        const fs::path unsaved = unsavedFileOf(file_);
        if (!pathExists(unsaved)) return;
        std::ifstream in(unsaved, std::ios::binary);
        auto json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            log::error("cannot read the unsaved settings in " + quoted(unsaved) + "; left it in place");
            return;
        }
        for (auto& [key, value] : json.items()) {
            if (value.is_null())
                pending_[key] = std::nullopt;
            else if (value.is_number_integer() && value.get<long long>() >= kIntMin &&
                     value.get<long long>() <= kIntMax)
                pending_[key] = static_cast<int>(value.get<long long>());
            else
                log::error("unsaved setting \"" + key + "\" in " + quoted(unsaved) +
                           " is not a whole number; left out");
        }
        unsavedOnDisk_ = true;
        log::info("storing " + std::to_string(pending_.size()) + " settings the last run could not save");
        flush();
    }

    // Written whole to a new file, then renamed over the old one, so a
    // process killed meanwhile leaves the last complete list.
    void keepUnsavedForNextRun() {
        nlohmann::json json = nlohmann::json::object();
        for (auto& [key, value] : pending_) json[key] = value ? nlohmann::json(*value) : nlohmann::json(nullptr);
        const fs::path unsaved = unsavedFileOf(file_);
        fs::path partial = unsaved;
        partial += ".partial";
        bool written = false;
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out << json.dump();
            out.flush();
            written = out.good();
        }
        std::error_code ec;
        if (written) fs::rename(partial, unsaved, ec);
        if (!written || ec) {
            fs::remove(partial, ec);
            log::error("could not keep " + std::to_string(pending_.size()) + " unsaved settings for the next run (" +
                       json.dump() + "): they are lost");
            return;
        }
        log::error(std::to_string(pending_.size()) + " settings could not be saved; kept in " + quoted(unsaved) +
                   " and stored at the next start");
    }

    fs::path file_;
    int busyTimeoutMs_;
    Connection db_;
    Changes pending_;
    SettingsTrouble trouble_;
    long long version_ = -1;
    bool reloadDue_ = false;
    bool unsavedOnDisk_ = false;
    std::set<std::string> reported_;  // values already said to be out of range
};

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

std::unique_ptr<SettingsBackend> backendOn(const fs::path& file, int busyTimeoutMs, Connection connection,
                                           SettingsTrouble trouble = SettingsTrouble::None) {
    return std::make_unique<SqliteSettingsBackend>(file, busyTimeoutMs, std::move(connection), trouble);
}

}  // namespace

std::unique_ptr<SettingsBackend> openSqliteSettingsBackend(const fs::path& file, int busyTimeoutMs) {
    const std::string notKept = "; settings will not be kept after this run";
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);  // a failure shows when opening

    OpenFailure failure;
    if (auto c = connect(file, busyTimeoutMs, Access::ReadWrite, failure))
        return backendOn(file, busyTimeoutMs, std::move(*c));
    if (!pathExists(file)) {
        log::error("cannot create settings file " + quoted(file) + " (" + failure.why + ")" + notKept);
        return makeMemorySettingsBackend(SettingsTrouble::NotKept);
    }
    if (failure.trouble != Trouble::Damaged) {
        // Out of reach for writing: what it holds is still the player's progress.
        if (mayStillBeRead(failure.rc)) {
            for (Access access : {Access::ReadOnly, Access::Immutable}) {
                OpenFailure readFailure;
                if (auto c = connect(file, busyTimeoutMs, access, readFailure)) {
                    log::error("cannot write settings file " + quoted(file) + " (" + failure.why +
                               "); playing from what it holds, with changes kept in memory and saved when it "
                               "can be written");
                    return backendOn(file, busyTimeoutMs, std::move(*c), SettingsTrouble::NotKept);
                }
            }
        }
        // In use by another process, or out of reach: the file is left as it is.
        log::error("cannot use settings file " + quoted(file) + " (" + failure.why + "); left it in place" + notKept);
        return makeMemorySettingsBackend(SettingsTrouble::NotKept);
    }

    const fs::path aside = firstFreeCorruptName(file);
    fs::rename(file, aside, ec);
    if (ec) {
        log::error("settings file " + quoted(file) + " is unusable (" + failure.why + ")");
        log::error("cannot move " + quoted(file) + " aside (" + ec.message() + ")" + notKept);
        return makeMemorySettingsBackend(SettingsTrouble::NotKept);
    }
    moveJournalsAlong(file, aside);
    log::error("settings file " + quoted(file) + " is unusable (" + failure.why + "); moved it to " + quoted(aside) +
               " and started with empty settings");

    if (auto c = connect(file, busyTimeoutMs, Access::ReadWrite, failure))
        return backendOn(file, busyTimeoutMs, std::move(*c));
    log::error("cannot create settings file " + quoted(file) + " (" + failure.why + ")" + notKept);
    return makeMemorySettingsBackend(SettingsTrouble::NotKept);
}

}  // namespace core
