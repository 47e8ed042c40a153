// File and folder operations on file-system paths; a missing file or folder never throws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace prison::Tools {

// Encodings SaveFileByCode writes. UTF-16 files start with their byte-order mark.
enum class TextEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE };

// Failures are logged; writers report success. Listed file names use "/" for every backslash.
// Extensions are written with their dot (".json"), as a path shows them.
class FileManager {
public:
    static constexpr std::string_view SAVE_PATH = "savePath.txt";

    static FileManager& Instance();

    // Writing: each writer first creates the file's folder.
    // The folder of a file path (before its last "/", else its last backslash) is created when missing.
    void CheckFileSavePath(std::string_view path) const;
    // Writes the text anew. Texts are UTF-8 in memory, and UTF-8 is also the platform's default
    // encoding, so both settings of `utf8` write it unchanged, without a byte-order mark.
    bool SaveFile(std::string_view path, std::string_view content, bool utf8) const;
    bool SaveFileByCode(std::string_view path, std::string_view content, TextEncoding encoding) const;
    // Appends the text and a line feed.
    bool SaveLine(std::string_view path, std::string_view text) const;
    // Writes each line followed by a line feed, anew.
    bool SaveAllLines(std::string_view path, const std::vector<std::string>& lines) const;
    bool SaveBytes(std::string_view path, const std::vector<uint8_t>& bytes) const;

    // Reading: a UTF-8 byte-order mark is dropped and UTF-16 text (by its mark) turned into UTF-8.
    // Lines end at "\r\n", "\r" or "\n"; no value for a missing file.
    std::optional<std::vector<std::string>> ReadAllLines(std::string_view path) const;
    // The empty string for a missing file.
    std::string ReadFileText(std::string_view path, bool utf8) const;
    std::optional<std::vector<uint8_t>> ReadFileBytes(std::string_view path) const;
    // Length in bytes; 0 for a missing file.
    int64_t GetFileSize(std::string_view path) const;
    bool IsFileExists(std::string_view path) const;
    bool IsDirectoryExists(std::string_view path) const;
    // Creates the folder (and its parents) when it does not exist.
    void CheckDirection(std::string_view path) const;

    // Listing, sorted by name; no value for a missing folder.
    // Every file below the folder whose extension equals `extension`, both lower-cased;
    // every file when `extension` is empty.
    std::optional<std::vector<std::string>> GetAllFiles(std::string_view folder, std::string_view extension) const;
    std::optional<std::vector<std::string>> GetAllFilesExcept(std::string_view folder,
                                                              std::string_view extension) const;
    std::optional<std::vector<std::string>> GetAllFilesIncludeList(std::string_view folder,
                                                                   const std::vector<std::string>& extensions) const;
    std::optional<std::vector<std::string>> GetAllFilesExceptList(std::string_view folder,
                                                                  const std::vector<std::string>& extensions) const;
    // One level only; GetSubFiles compares the extension as given, case-sensitive
    // (every file when it is empty).
    std::optional<std::vector<std::string>> GetSubFolders(std::string_view folder) const;
    std::optional<std::vector<std::string>> GetSubFiles(std::string_view folder, std::string_view extension) const;
    std::optional<std::vector<std::string>> GetSubFilesExcept(std::string_view folder,
                                                              std::string_view extension) const;

    // Changing: each does nothing (and reports false) when its source is missing.
    bool DelFile(std::string_view path) const;
    // Makes every file writable and deletes it, deletes the sub-folders the same way, then the folder.
    bool DelDir(std::string_view path) const;
    bool DelFolder(std::string_view path) const;
    // Overwrites the target; creates the target's folder.
    bool CopyFile(std::string_view from, std::string_view to) const;
    bool MoveFile(std::string_view from, std::string_view to) const;
    // Moves the folder to the target path, which must not hold anything yet; its parent is created.
    bool MoveFolder(std::string_view from, std::string_view to) const;

private:
    FileManager() = default;
};

} // namespace prison::Tools
