#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace google::protobuf {
class Message;
} // namespace google::protobuf

namespace Framework {

// The save files of the player's documents: one file per document under the data folder's
// "UserFiles/<user id>/", each the document's protobuf bytes scrambled with a key of this device.
// All reads and writes go through one shared buffer. Main thread only.
//
// The key is the machine's identity alone. Files keyed as earlier versions did (on the identity, the
// id kept in the data folder or the host name, with the graphics device's names) still read, and are
// rewritten with the current key as they are read.
//
// A save never tears a file: the bytes go to a temporary file that is synced and then renamed over
// the old one, and the old one is kept beside it as "<name>.bytes.bak" first. A load whose file does
// not parse falls back to that backup and keeps the damaged file as "<name>.bytes.broken". When
// neither reads, both are kept aside so and the load fails; the next load starts the document afresh.
//
// Documents that change together, such as a payment and what it bought, are saved together with
// SaveMessages (see SaveJournal). A save of them that a crash cut short is finished, or dropped when it
// had not got as far as its journal, by the first load or save in the folder after it.
class LoadSaveSystem {
public:
    // One of the documents of SaveMessages.
    struct Document {
        const google::protobuf::Message* message;
        std::string_view fileName;
    };

    // The class set-up, made on first use: the folders under the current data folder, a fresh
    // 10240-byte buffer and the device key. Calling it again starts over, as a test with another
    // data folder needs.
    static void Setup();

    // The save folder becomes the default user's, created when missing.
    static void Init();
    // The save folder becomes the named user's, created when missing; an empty name changes nothing.
    static void SetSavePath(std::string_view userID);

    // Merges the stored document into message. A document with no file gets its built-in default
    // (see DefaultDocuments), stored as its file; without one message stays as it is. False, after an
    // error line naming the document and its files, when neither its file nor the backup can be read.
    static bool LoadMessage(google::protobuf::Message& message, std::string_view fileName);
    // Whether the last load of the document started it afresh, with a warning, because its files had
    // been kept aside as unreadable.
    static bool StartedAfresh(std::string_view fileName);
    // A document whose last load failed, and the files it kept aside then, as start-up names them to
    // the player before it ends.
    struct Unreadable {
        std::string fileName;
        std::string keptFiles;
    };
    // The documents whose last load failed, in the order loaded.
    static const std::vector<Unreadable>& unreadableDocuments();
    // Replaces the stored document with message. False, after an error line naming the document and
    // the reason, when the file cannot be written; the stored document is then the previous one.
    static bool SaveMessage(const google::protobuf::Message& message, std::string_view fileName);
    // Replaces the stored documents together, each keeping its backup as SaveMessage does: after a
    // crash at any moment they are all the previous ones or all the new ones. A single document is
    // saved by SaveMessage; each file name comes once. False, after an error line, when they cannot be
    // written; none of them is replaced then, except when a document's own file cannot be replaced:
    // the line names it, and that one alone stays the previous one.
    static bool SaveMessages(std::span<const Document> documents);

    // Deletes every preference and everything under "UserFiles", which itself stays.
    static void ClearAlltoreage();
    // Deletes the folder of the named user under "UserFiles" with everything in it, swallowing any
    // error of the file system; a name that is no single folder name clears nothing, with a warning.
    // The current user's folder is made again empty, so later saves still land.
    static void ClearUserData(std::string_view userName);

    static const std::filesystem::path& savePath();
    // The shared buffer grows to the longest file or document seen and never shrinks.
    static size_t cacheBufferLength();
};

} // namespace Framework
