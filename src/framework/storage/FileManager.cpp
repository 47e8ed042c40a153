// File and folder operations through std::filesystem, with error codes instead of exceptions.
#include "framework/storage/FileManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/Log.h"
#include "framework/text/StringTools.h"

namespace fs = std::filesystem;

namespace prison::Tools {
namespace {

// Saves, reads, lists, copies, moves and deletes files and folders, reporting trouble through
// return values and log lines. Writers first create the parent folder and then pass through one
// binary write helper; readers share one binary read helper, and the text readers also decode by
// byte-order mark. The listing methods are one directory walk given different filters. The methods
// keep no state between calls, so the single instance is just a point of access. A missing source
// usually gives false, none or an empty result without a log line, while a failed operation is
// logged.
fs::path PathOf(std::string_view text) { return fs::path(std::string(text)); }

void LogFailure(std::string_view what, std::string_view path, const std::error_code& error) {
    engine::Debug::LogError("FileManager: " + std::string(what) + " \"" + std::string(path) +
                            "\" failed: " + error.message());
}

// Only ASCII letters change, so the result does not depend on the locale and bytes of multi-byte
// characters stay as they are.
std::string Lower(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return result;
}

std::string ListedName(const fs::path& path) {
    std::string name = path.string();
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

bool WriteBytes(std::string_view path, std::string_view bytes, std::ios::openmode mode) {
    std::ofstream out(PathOf(path), std::ios::binary | mode);
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only at that point still shows in the
    // stream state tested next.
    out.close();
    if (!out) {
        LogFailure("writing", path, std::make_error_code(std::errc::io_error));
        return false;
    }
    return true;
}

std::optional<std::string> ReadBytes(std::string_view path) {
    std::error_code error;
    // A missing path or a folder gives none silently; only a file that exists but can't be opened
    // is logged.
    if (!fs::is_regular_file(PathOf(path), error)) return std::nullopt;
    std::ifstream in(PathOf(path), std::ios::binary);
    if (!in) {
        LogFailure("reading", path, std::make_error_code(std::errc::io_error));
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    // Reads the two bytes at i and i + 1, so the caller must make sure that both exist.
    auto unitAt = [&](size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    // An odd last byte has no partner and is dropped.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
            const char32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // A high and a low surrogate join into one code point: D83D DE00 gives 0x10000 +
                // (0x3D << 10) + 0x200 = 0x1F600.
                StringTools::AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), out);
                // Skips the low half; with the loop's own step, the pair uses up four bytes.
                i += 2;
                continue;
            }
        }
        // A surrogate without its partner has no valid UTF-8 form and becomes the replacement
        // character U+FFFD.
        StringTools::AppendUtf8(unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit, out);
    }
    return out;
}

std::string Utf8ToUtf16(std::string_view text, bool bigEndian) {
    std::string out;
    auto put = [&](uint16_t unit) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        out.push_back(bigEndian ? high : low);
        out.push_back(bigEndian ? low : high);
    };
    // The mark goes through the same byte order as the text, giving FF FE for little-endian and FE
    // FF for big-endian, which is how DecodeText tells them apart when reading back.
    put(0xFEFF);
    std::u16string units;
    for (char32_t point : StringTools::DecodeUtf8(text)) StringTools::AppendUtf16(point, units);
    for (char16_t unit : units) put(static_cast<uint16_t>(unit));
    return out;
}

// Text as UTF-8, whatever byte-order mark the file starts with.
std::string DecodeText(std::string bytes) {
    // The mark itself is removed in each case. Bytes without a known mark are returned unchanged,
    // taken as UTF-8 without a check.
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) return bytes.substr(3);
    if (bytes.rfind("\xFF\xFE", 0) == 0) return Utf16ToUtf8(std::string_view(bytes).substr(2), false);
    if (bytes.rfind("\xFE\xFF", 0) == 0) return Utf16ToUtf8(std::string_view(bytes).substr(2), true);
    return bytes;
}

using Keep = std::function<bool(const fs::path&)>;

// Gives none when folder is not a directory and an empty list when nothing matches, so callers can
// tell the two apart. The filter sees only entries of the wanted kind, files or folders.
std::optional<std::vector<std::string>> List(std::string_view folder, bool recursive, bool folders, const Keep& keep) {
    std::error_code error;
    const fs::path root = PathOf(folder);
    if (!fs::is_directory(root, error)) return std::nullopt;
    std::vector<std::string> names;
    auto visit = [&](const fs::directory_entry& entry) {
        std::error_code typeError;
        const bool isFolder = entry.is_directory(typeError);
        // When files are wanted, being no folder is not enough: sockets, devices and broken links
        // are left out by the regular-file test.
        if (isFolder == folders && (folders || entry.is_regular_file(typeError)) && keep(entry.path()))
            names.push_back(ListedName(entry.path()));
    };
    const auto options = fs::directory_options::skip_permission_denied;
    if (recursive) {
        for (fs::recursive_directory_iterator it(root, options, error), end; !error && it != end; it.increment(error))
            visit(*it);
    } else {
        for (fs::directory_iterator it(root, options, error), end; !error && it != end; it.increment(error)) visit(*it);
    }
    // An error ends the walk early; it is logged, and the names gathered up to then are still
    // returned.
    if (error) LogFailure("listing", folder, error);
    // Directory iteration has no specified order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

FileManager& FileManager::Instance() {
    // Built on the first call; the language makes that initialisation happen once even with
    // several threads.
    static FileManager _instance;
    return _instance;
}

// Creates the folder part of a file path: "data/save/a.txt" leads to "data/save". A backslash
// counts as the separator only when the path has no '/'. A bare file name, or a file directly
// under the root, needs no folder.
void FileManager::CheckFileSavePath(std::string_view path) const {
    size_t separator = path.rfind('/');
    if (separator == std::string_view::npos) separator = path.rfind('\\');
    if (separator == std::string_view::npos || separator == 0) return;
    CheckDirection(path.substr(0, separator));
}

bool FileManager::SaveFile(std::string_view path, std::string_view content, bool utf8) const {
    (void)utf8; // both encodings are UTF-8 here
    // The outcome is not passed back here: if the folder can't be created, opening the file fails
    // and the write returns false.
    CheckFileSavePath(path);
    return WriteBytes(path, content, std::ios::trunc);
}

bool FileManager::SaveFileByCode(std::string_view path, std::string_view content, TextEncoding encoding) const {
    CheckFileSavePath(path);
    switch (encoding) {
    case TextEncoding::Utf8: return WriteBytes(path, content, std::ios::trunc);
    case TextEncoding::Utf8Bom: return WriteBytes(path, "\xEF\xBB\xBF" + std::string(content), std::ios::trunc);
    case TextEncoding::Utf16LE: return WriteBytes(path, Utf8ToUtf16(content, false), std::ios::trunc);
    case TextEncoding::Utf16BE: return WriteBytes(path, Utf8ToUtf16(content, true), std::ios::trunc);
    }
    // Reached when the value matches no case; no file is written, though its parent folder may
    // have been created by then.
    engine::Debug::LogError("FileManager: unknown encoding for \"" + std::string(path) + "\"");
    return false;
}

bool FileManager::SaveLine(std::string_view path, std::string_view text) const {
    CheckFileSavePath(path);
    // Append mode keeps the existing content and creates the file when there is none.
    return WriteBytes(path, std::string(text) + "\n", std::ios::app);
}

bool FileManager::SaveAllLines(std::string_view path, const std::vector<std::string>& lines) const {
    CheckFileSavePath(path);
    std::string text;
    // The last line gets its line feed too. {"a", "b"} is stored as "a\nb\n", which ReadAllLines
    // turns back into two lines, not three.
    for (const std::string& line : lines) text.append(line).append(1, '\n');
    return WriteBytes(path, text, std::ios::trunc);
}

bool FileManager::SaveBytes(std::string_view path, const std::vector<uint8_t>& bytes) const {
    CheckFileSavePath(path);
    return WriteBytes(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                      std::ios::trunc);
}

std::optional<std::vector<std::string>> FileManager::ReadAllLines(std::string_view path) const {
    auto bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    const std::string text = DecodeText(std::move(*bytes));
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        // Ends a line at "\r\n", "\n" or a lone "\r". "a\r\n\r\nb" gives "a", an empty line and
        // "b": start moves from 0 to 3 to 5, and the rest has no break.
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // A "\r\n" pair is skipped as one break; stepping by one would add an empty line after
        // each such line.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::string FileManager::ReadFileText(std::string_view path, bool utf8) const {
    (void)utf8; // both encodings are UTF-8 here
    auto bytes = ReadBytes(path);
    // A file that is missing or unreadable and one that is empty both give an empty string;
    // ReadAllLines and ReadFileBytes keep them apart.
    return bytes ? DecodeText(std::move(*bytes)) : std::string();
}

std::optional<std::vector<uint8_t>> FileManager::ReadFileBytes(std::string_view path) const {
    auto bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

int64_t FileManager::GetFileSize(std::string_view path) const {
    std::error_code error;
    const auto size = fs::file_size(PathOf(path), error);
    // 0 stands for a failed query as well as for an empty file.
    return error ? 0 : static_cast<int64_t>(size);
}

bool FileManager::IsFileExists(std::string_view path) const {
    std::error_code error;
    return fs::is_regular_file(PathOf(path), error);
}

bool FileManager::IsDirectoryExists(std::string_view path) const {
    std::error_code error;
    return fs::is_directory(PathOf(path), error);
}

void FileManager::CheckDirection(std::string_view path) const {
    std::error_code error;
    if (path.empty() || fs::is_directory(PathOf(path), error)) return;
    // Makes all missing levels of the path. The call also resets error, so a "not found" left by
    // the test above is not logged as a failure.
    fs::create_directories(PathOf(path), error);
    if (error) LogFailure("creating folder", path, error);
}

std::optional<std::vector<std::string>> FileManager::GetAllFiles(std::string_view folder,
                                                                 std::string_view extension) const {
    // The extension is compared with its dot, as path::extension returns it: ".txt" matches
    // "A.TXT", while "txt" matches nothing. An empty one keeps every file.
    const std::string wanted = Lower(extension);
    return List(folder, true, false,
                [&](const fs::path& p) { return wanted.empty() || Lower(p.extension().string()) == wanted; });
}

std::optional<std::vector<std::string>> FileManager::GetAllFilesExcept(std::string_view folder,
                                                                       std::string_view extension) const {
    const std::string unwanted = Lower(extension);
    // With an empty extension this leaves out just the files that have none.
    return List(folder, true, false, [&](const fs::path& p) { return Lower(p.extension().string()) != unwanted; });
}

std::optional<std::vector<std::string>>
FileManager::GetAllFilesIncludeList(std::string_view folder, const std::vector<std::string>& extensions) const {
    std::vector<std::string> wanted;
    for (const std::string& e : extensions) wanted.push_back(Lower(e));
    return List(folder, true, false, [&](const fs::path& p) {
        // The list is matched without regard to ASCII case. Unlike an empty extension in
        // GetAllFiles, an empty list selects no files.
        return std::find(wanted.begin(), wanted.end(), Lower(p.extension().string())) != wanted.end();
    });
}

std::optional<std::vector<std::string>>
FileManager::GetAllFilesExceptList(std::string_view folder, const std::vector<std::string>& extensions) const {
    std::vector<std::string> unwanted;
    for (const std::string& e : extensions) unwanted.push_back(Lower(e));
    return List(folder, true, false, [&](const fs::path& p) {
        // The reverse test: an empty list excludes nothing, so every regular file is returned.
        return std::find(unwanted.begin(), unwanted.end(), Lower(p.extension().string())) == unwanted.end();
    });
}

std::optional<std::vector<std::string>> FileManager::GetSubFolders(std::string_view folder) const {
    return List(folder, false, true, [](const fs::path&) { return true; });
}

std::optional<std::vector<std::string>> FileManager::GetSubFiles(std::string_view folder,
                                                                 std::string_view extension) const {
    // Looks only at the folder's own files, and here the extension must match in case as well:
    // ".txt" does not select "A.TXT".
    return List(folder, false, false,
                [&](const fs::path& p) { return extension.empty() || p.extension().string() == extension; });
}

std::optional<std::vector<std::string>> FileManager::GetSubFilesExcept(std::string_view folder,
                                                                       std::string_view extension) const {
    return List(folder, false, false, [&](const fs::path& p) { return p.extension().string() != extension; });
}

bool FileManager::DelFile(std::string_view path) const {
    std::error_code error;
    // A folder or a missing path gives false without a log line, so false alone does not mean that
    // a deletion was tried.
    if (!fs::is_regular_file(PathOf(path), error)) return false;
    fs::remove(PathOf(path), error);
    if (error) LogFailure("deleting", path, error);
    return !error;
}

bool FileManager::DelDir(std::string_view path) const {
    std::error_code error;
    const fs::path root = PathOf(path);
    // is_directory follows links, so a link to a folder is refused separately; otherwise the
    // contents of its target would be deleted.
    if (!fs::is_directory(root, error) || fs::is_symlink(root, error)) return false;
    std::vector<fs::path> entries;
    // Paths are collected before anything is deleted, because changing a directory while iterating
    // over it leaves open which entries the iterator still shows.
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    bool ok = !error;
    for (const fs::path& entry : entries) {
        std::error_code entryError;
        // symlink_status looks at the entry itself, so a link to a folder is not entered but
        // removed below as a link.
        if (fs::is_directory(fs::symlink_status(entry, entryError))) {
            // DelDir stands first so that it runs even when ok is already false; swapped, one
            // failure would make the later subfolders be skipped.
            ok = DelDir(entry.string()) && ok;
            continue;
        }
        // Read-only files would refuse deletion elsewhere; clear that first.
        fs::permissions(entry, fs::perms::owner_write, fs::perm_options::add | fs::perm_options::nofollow, entryError);
        // A failed permission change is not counted as a failure; whether the entry can be removed
        // decides.
        entryError.clear();
        fs::remove(entry, entryError);
        if (entryError) {
            LogFailure("deleting", entry.string(), entryError);
            ok = false;
        }
    }
    // remove takes only an empty folder, so any entry left behind above makes this step fail and
    // be logged too.
    fs::remove(root, error);
    if (error) LogFailure("deleting folder", path, error);
    return ok && !error;
}

bool FileManager::DelFolder(std::string_view path) const {
    std::error_code error;
    if (!fs::is_directory(PathOf(path), error)) return false;
    // Deletes the whole tree in one call, without the permission step of DelDir. Links are removed
    // themselves, not what they point to.
    fs::remove_all(PathOf(path), error);
    if (error) LogFailure("deleting folder", path, error);
    return !error;
}

bool FileManager::CopyFile(std::string_view from, std::string_view to) const {
    std::error_code error;
    if (!fs::is_regular_file(PathOf(from), error)) return false;
    CheckFileSavePath(to);
    // An existing target file is replaced; without this option the copy would fail.
    fs::copy_file(PathOf(from), PathOf(to), fs::copy_options::overwrite_existing, error);
    if (error) LogFailure("copying", from, error);
    return !error;
}

bool FileManager::MoveFile(std::string_view from, std::string_view to) const {
    std::error_code error;
    if (!fs::is_regular_file(PathOf(from), error)) return false;
    // The target's parent folder is not created here, so it must already exist. A rename also
    // can't cross file systems; such a move fails and is logged.
    fs::rename(PathOf(from), PathOf(to), error);
    if (error) LogFailure("moving", from, error);
    return !error;
}

bool FileManager::MoveFolder(std::string_view from, std::string_view to) const {
    std::error_code error;
    if (!fs::is_directory(PathOf(from), error)) return false;
    // Creating and removing the target leaves its parent in place for the rename.
    fs::create_directories(PathOf(to), error);
    // remove refuses a folder that has content, so moving onto a non-empty target stops here with
    // an error, leaving both folders as they were.
    if (!error) fs::remove(PathOf(to), error);
    if (!error) fs::rename(PathOf(from), PathOf(to), error);
    if (error) LogFailure("moving folder", from, error);
    return !error;
}

} // namespace prison::Tools
