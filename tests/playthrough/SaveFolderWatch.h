#pragma once

#include "data/docs/userInfo.pb.h"

#include "engine/core/AtomicFile.h"

#include <google/protobuf/message.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace Zor {

// Watches the save folder of a game running in another process: each state every document file is
// seen in, in order, and whether a save's temporary file is there. After the game was killed, it judges
// what the kill left against what was seen: each document the player had is still there.
class SaveFolderWatch {
public:
    struct Document {
        std::string name;
        std::function<std::unique_ptr<google::protobuf::Message>()> make;
    };
    // The player's documents, by their file names.
    static const std::vector<Document>& Documents() {
        static const std::vector<Document> documents{
            {"WEAPON", [] { return std::make_unique<WeaponDoc>(); }},
            {"HOME", [] { return std::make_unique<HomeDoc>(); }},
            {"COMMON_ITEM", [] { return std::make_unique<CommonItemDoc>(); }},
            {"DRESS", [] { return std::make_unique<DressDoc>(); }},
            {"USER_INFO", [] { return std::make_unique<UserInfoDoc>(); }},
            {"BATTLECARD_INFO", [] { return std::make_unique<BattleCardDoc>(); }},
            {"ADS_INFO", [] { return std::make_unique<AdsInfoDoc>(); }},
        };
        return documents;
    }

    struct Ending {
        std::vector<std::string> faults;
        // A save's temporary file stayed behind: the kill cut that save short.
        bool temporaryLeft = false;
        // Documents a save replaced after they were last seen.
        int savedSince = 0;
    };

    explicit SaveFolderWatch(std::filesystem::path saves) : saves_(std::move(saves)) {}

    // Reads each document file that was replaced or changed since the last look.
    void Look() {
        for (const Document& document : Documents()) {
            struct stat status {};
            if (::stat(File(document.name).c_str(), &status) != 0) {
                continue;
            }
            const Stamp stamp{status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
            Stamp& last = stamps_[document.name];
            if (stamp == last) {
                continue;
            }
            last = stamp;
            ++writes_;
            std::optional<std::string> bytes = engine::ReadWholeFile(File(document.name));
            std::vector<std::string>& seen = seen_[document.name];
            if (bytes && (seen.empty() || seen.back() != *bytes)) {
                seen.push_back(std::move(*bytes));
            }
        }
    }

    // Whether a file of the folder is neither a document, its backup nor one kept aside: the temporary
    // of a save under way, or of one cut short.
    bool SaveUnderWay() const {
        std::error_code error;
        for (std::filesystem::directory_iterator entry(saves_, error), end; !error && entry != end;
             entry.increment(error)) {
            if (!IsKept(entry->path().filename().string())) {
                return true;
            }
        }
        return false;
    }

    int writes() const { return writes_; }
    // The states each document file was seen in, by document, in order.
    const std::map<std::string, std::vector<std::string>>& seen() const { return seen_; }

    Ending Judge() const {
        Ending ending;
        ending.temporaryLeft = SaveUnderWay();
        // A document on disk holds the state last seen, or one a save made since (a save may store
        // a state seen before again, so which one is not told by its bytes); that it is whole shows when
        // it is loaded. Here: that a document the player had is still there.
        for (const auto& [name, seen] : seen_) {
            const std::optional<std::string> now = engine::ReadWholeFile(File(name));
            if (!now) {
                ending.faults.push_back(name + ", which was on disk, is gone");
            } else if (*now != seen.back()) {
                ++ending.savedSince;
            }
        }
        return ending;
    }

    // What the player owned in the documents before that is missing from those after.
    static std::vector<std::string> Losses(const std::map<std::string, std::unique_ptr<google::protobuf::Message>>& before,
                                           const std::map<std::string, std::unique_ptr<google::protobuf::Message>>& after) {
        std::vector<std::string> losses;
        const auto& items = As<CommonItemDoc>(before, "COMMON_ITEM").itemdic();
        const auto& itemsAfter = As<CommonItemDoc>(after, "COMMON_ITEM").itemdic();
        for (const char* currency : {"Coin", "Diamond", "Cup"}) {
            const auto at = items.find(currency);
            const auto atAfter = itemsAfter.find(currency);
            if (at != items.end() && (atAfter == itemsAfter.end() || atAfter->second != at->second)) {
                losses.push_back(std::string(currency) + " " + std::to_string(at->second));
            }
        }
        AddMissing(As<WeaponDoc>(before, "WEAPON").weaponlist(), As<WeaponDoc>(after, "WEAPON").weaponlist(),
                   "weapon", losses);
        AddMissing(As<HomeDoc>(before, "HOME").homeitemlist(), As<HomeDoc>(after, "HOME").homeitemlist(),
                   "home item", losses);
        AddMissing(As<DressDoc>(before, "DRESS").dresslist(), As<DressDoc>(after, "DRESS").dresslist(), "dress",
                   losses);
        return losses;
    }

private:
    struct Stamp {
        ino_t inode = 0;
        off_t size = -1;
        time_t seconds = 0;
        long nanoseconds = 0;
        bool operator==(const Stamp&) const = default;
    };

    std::filesystem::path File(const std::string& name) const { return saves_ / (name + ".bytes"); }

    static bool IsKept(const std::string& fileName) {
        for (const Document& document : Documents()) {
            for (const char* suffix : {".bytes", ".bytes.bak", ".bytes.broken", ".bytes.bak.broken"}) {
                if (fileName == document.name + suffix) {
                    return true;
                }
            }
        }
        return false;
    }

    template <class Doc>
    static const Doc& As(const std::map<std::string, std::unique_ptr<google::protobuf::Message>>& documents,
                         const std::string& name) {
        const auto found = documents.find(name);
        return found == documents.end() ? Doc::default_instance() : static_cast<const Doc&>(*found->second);
    }

    template <class List>
    static void AddMissing(const List& before, const List& after, const std::string& what,
                           std::vector<std::string>& losses) {
        for (const std::string& owned : before) {
            if (std::find(after.begin(), after.end(), owned) == after.end()) {
                losses.push_back(what + " " + owned);
            }
        }
    }

    std::filesystem::path saves_;
    std::map<std::string, Stamp> stamps_;
    std::map<std::string, std::vector<std::string>> seen_;
    int writes_ = 0;
};

} // namespace Zor
