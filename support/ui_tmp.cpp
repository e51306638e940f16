// Temporary file names and their removal at exit, and file operations that end the process with
// a message when they fail.
#include "support/ui_tmp.h"
#include "support/koi8.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include "support/vusko_message.h"
#include "support/mem_manager.h"
#include "support/ui_message.h"

// ---- Temporary files ---------------------------------------------------------------------------

static const char* ui_TmpDir;
static bool ui_TmpFixedNames;
static bool ui_TmpSaveFixedNames;
static bool ui_TmpSaveRandomNames;

// A file to remove at exit, and the process that made it: a child forked before its exec shares
// the list, and must not remove the files its parent still works on.
struct ui_TmpFile_r {
    const char* name;
    pid_t owner;
};

// The signal handler may read the list while it grows: a grown array is published before the
// old one is freed, and an entry before the count that covers it.
static std::atomic<ui_TmpFile_r*> ui_TmpFilesDelList;
static std::atomic<size_t> ui_TmpFilesDelNum;
static size_t ui_TmpFilesDelAllocated;

enum : size_t { UI_TMP_FILES_DEL_STEP = 64 };

// The state of the name generator, kept between calls.
static uint32_t ui_TmpRandomState;

void ui_SetOptionTmpDir(const char* dir)
{
    ui_TmpDir = dir;
}

void ui_SetOptionFixedNameTmpFiles(unsigned int flag)
{
    ui_TmpFixedNames = flag != 0;
}

void ui_SetOptionSaveFixedNameTmpFiles(unsigned int flag)
{
    ui_TmpSaveFixedNames = flag != 0;
}

void ui_SetOptionSaveRandomNameTmpFiles(unsigned int flag)
{
    ui_TmpSaveRandomNames = flag != 0;
}

const char* ui_GetDefaultTmpDir(const char* dir)
{
    if (dir != nullptr) return dir;
    // An empty TMPDIR would put the files into the root directory.
    const char* env = getenv("TMPDIR");
    return env != nullptr && env[0] != '\0' ? env : "/tmp";
}

void ui_DeleteTmpFiles()
{
    pid_t self = getpid();
    const ui_TmpFile_r* list = ui_TmpFilesDelList.load();
    size_t num = ui_TmpFilesDelNum.load();
    for (size_t i = 0; i < num; i++) {
        if (list[i].owner == self) unlink(list[i].name);
    }
}

void ui_InitTmp()
{
    static bool registered;
    if (registered) return;
    registered = true;
    ui_AtExitAndSignal(ui_DeleteTmpFiles);
}

static void ui_AddTmpFileToDelList(const char* name)
{
    size_t num = ui_TmpFilesDelNum.load();
    ui_TmpFile_r* list = ui_TmpFilesDelList.load();
    if (num == ui_TmpFilesDelAllocated) {
        size_t allocated = ui_TmpFilesDelAllocated + UI_TMP_FILES_DEL_STEP;
        auto* grown = static_cast<ui_TmpFile_r*>(malloc(allocated * sizeof(ui_TmpFile_r)));
        if (grown == nullptr) ui_UserError("not enough memory");
        if (num != 0) memcpy(grown, list, num * sizeof(ui_TmpFile_r));
        ui_TmpFilesDelList.store(grown);
        free(list);
        list = grown;
        ui_TmpFilesDelAllocated = allocated;
    }
    list[num] = ui_TmpFile_r{name, getpid()};
    ui_TmpFilesDelNum.store(num + 1);
}

// Replaces the six X before the suffix of path until the name can be created, and creates it
// empty (mode 0600) in the same step, so that no other process can take the name between the test
// and the use.  The open descriptor, or -1 with errno (EEXIST when every name was taken).
static int ui_Mktemps(char* path, size_t suffix_len)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    enum : unsigned { UI_MKTEMPS_ATTEMPTS = 62 * 62 * 62 };

    size_t len = strlen(path);
    if (len < 6 + suffix_len || memcmp(path + len - suffix_len - 6, "XXXXXX", 6) != 0) {
        errno = EINVAL;
        return -1;
    }
    char* x = path + len - suffix_len - 6;

    struct timeval tv;
    gettimeofday(&tv, nullptr);
    ui_TmpRandomState += static_cast<uint32_t>(tv.tv_sec) ^
                         (static_cast<uint32_t>(tv.tv_usec) << 16) ^
                         static_cast<uint32_t>(getpid());
    for (unsigned attempt = 0; attempt < UI_MKTEMPS_ATTEMPTS; attempt++) {
        uint32_t v = ui_TmpRandomState;
        for (int i = 0; i < 6; i++) {
            x[i] = letters[v % 62];
            v /= 62;
        }
        int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
        ui_TmpRandomState += 7777;
    }
    errno = EEXIST;
    return -1;
}

char* ui_GenTmpFileName(const char* input_name, const char* suffix)
{
    const char* dir = ui_TmpDir ? ui_TmpDir : ui_GetDefaultTmpDir(nullptr);

    if (input_name != nullptr && ui_TmpFixedNames) {
        // Fixed names are meant to be written over by the step that makes the file.
        char* base = ui_ChangeFileNameExt(input_name, suffix, 0);
        char* name = strcmp(dir, ".") == 0 ? base : ui_MallocSprintf("%s/%s", dir, base);
        if (!ui_TmpSaveFixedNames) ui_AddTmpFileToDelList(name);
        return name;
    }

    char* name = ui_MallocSprintf("%s/vyq_%sXXXXXX%s", dir,
                                  ui_TmpSaveRandomNames ? "save_temps_" : "", suffix);
    // An interruption between making the file and listing it would leave the file behind.
    sigset_t async_sigs, saved;
    sigemptyset(&async_sigs);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGUSR1})
        sigaddset(&async_sigs, sig);
    sigprocmask(SIG_BLOCK, &async_sigs, &saved);

    int fd = ui_Mktemps(name, strlen(suffix));
    if (fd < 0) {
        int err = errno;
        sigprocmask(SIG_SETMASK, &saved, nullptr);
        // No Russian twin.
        if (err == EEXIST) ui_UserError("failed to create unique name temporary file");
        ui_UserErrorWithErrno(err, "failed to create unique name temporary file");
    }
    close(fd);
    if (!ui_TmpSaveRandomNames) ui_AddTmpFileToDelList(name);

    sigprocmask(SIG_SETMASK, &saved, nullptr);
    return name;
}

// ---- Checked file access -----------------------------------------------------------------------

// The paths of the streams ui_Fopen opened, for the messages of later failures.  Few streams
// are open at a time; the lookups happen at close and on failure only.
struct ui_StreamName_r {
    FILE* file;
    char* path;
};
static ui_StreamName_r* ui_StreamNames;
static size_t ui_StreamNamesNum;
static size_t ui_StreamNamesAllocated;

static void ui_AddStreamName(FILE* file, const char* path)
{
    if (ui_StreamNamesNum == ui_StreamNamesAllocated) {
        ui_StreamNamesAllocated = ui_StreamNamesAllocated ? 2 * ui_StreamNamesAllocated : 16;
        ui_StreamNames = static_cast<ui_StreamName_r*>(
            mem_Realloc(ui_StreamNames, ui_StreamNamesAllocated * sizeof(ui_StreamName_r)));
    }
    size_t len = strlen(path);
    char* copy = static_cast<char*>(mem_Malloc(len + 1));
    memcpy(copy, path, len + 1);
    ui_StreamNames[ui_StreamNamesNum++] = ui_StreamName_r{file, copy};
}

static ui_StreamName_r* ui_FindStreamName(FILE* file)
{
    for (size_t i = 0; i < ui_StreamNamesNum; i++) {
        if (ui_StreamNames[i].file == file) return &ui_StreamNames[i];
    }
    return nullptr;
}

// Forgets the stream; its path is the caller's to free.
static char* ui_TakeStreamName(FILE* file)
{
    ui_StreamName_r* entry = ui_FindStreamName(file);
    if (entry == nullptr) return nullptr;
    char* path = entry->path;
    *entry = ui_StreamNames[--ui_StreamNamesNum];
    return path;
}

// text names the operation; the stream's path follows when known, then the system's reason, or
// the end of the file when there is none.
[[noreturn]] static void ui_FileError(const char* text, const char* path, int err)
{
    if (err != 0) {
        if (path) ui_UserErrorWithErrno(err, "%s '%s'", text, path);
        ui_UserErrorWithErrno(err, "%s", text);
    }
    const char* reason = ui_Text("unexpected end of file", "неожиданный конец файла"_koi8);
    if (path) ui_UserError("%s '%s' (%s)", text, path, reason);
    ui_UserError("%s (%s)", text, reason);
}

static const char* ui_ReadErrorText()
{
    return ui_Text("failed to read from file", "не удалось прочитать из файла"_koi8);
}

static const char* ui_WriteErrorText()
{
    return ui_Text("failed to write to file", "не удалось записать в файл"_koi8);
}

FILE* ui_Fopen(const char* path, const char* mode)
{
    FILE* file = fopen(path, mode);
    if (file == nullptr) {
        ui_UserErrorWithErrno(
            errno, ui_Text("cannot open file '%s'", "не удалось открыть файл '%s'"_koi8), path);
    }
    ui_AddStreamName(file, path);
    return file;
}

void ui_Fclose(FILE* file)
{
    char* path = ui_TakeStreamName(file);
    if (fclose(file) != 0) {
        int err = errno ? errno : EIO;
        ui_FileError(ui_Text("cannot close file", "не удалось закрыть файл"_koi8), path, err);
    }
    free(path);
}

void ui_Fread(void* buffer, size_t size, size_t count, FILE* file)
{
    errno = 0;
    if (fread(buffer, size, count, file) < count) {
        int err = ferror(file) ? (errno ? errno : EIO) : 0;
        const ui_StreamName_r* entry = ui_FindStreamName(file);
        ui_FileError(ui_ReadErrorText(), entry ? entry->path : nullptr, err);
    }
}

void ui_Fwrite(const void* data, size_t size, size_t count, FILE* file)
{
    errno = 0;
    if (fwrite(data, size, count, file) < count) {
        int err = errno ? errno : EIO;
        const ui_StreamName_r* entry = ui_FindStreamName(file);
        ui_FileError(ui_WriteErrorText(), entry ? entry->path : nullptr, err);
    }
}

void ui_Write(int fd, const void* data, size_t length)
{
    // A pipe or an interruption may take fewer bytes than asked; the rest still has to go.
    const char* p = static_cast<const char*>(data);
    while (length > 0) {
        ssize_t written = write(fd, p, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            ui_FileError(ui_WriteErrorText(), nullptr, errno);
        }
        if (written == 0) ui_FileError(ui_WriteErrorText(), nullptr, EIO);
        p += written;
        length -= static_cast<size_t>(written);
    }
}

void ui_Mkdir(const char* path, unsigned int mode)
{
    if (ui_IsDirExists(path, false)) return;
    if (mkdir(path, static_cast<mode_t>(mode)) != 0) {
        ui_UserErrorWithErrno(
            errno, ui_Text("cannot create directory '%s'", "не удалось создать каталог '%s'"_koi8),
            path);
    }
}

// The reason goes with the message when the system gave one.
[[noreturn]] static void ui_AccessError(int err, const char* fmt, const char* path)
{
    if (err != 0) ui_UserErrorWithErrno(err, fmt, path);
    ui_UserError(fmt, path);
}

bool ui_IsFileOrDirExists(const char* path, bool fatal)
{
    if (strcmp(path, "/dev/null") == 0) return true;
    struct stat st;
    int err = 0;
    if (stat(path, &st) != 0) {
        err = errno;
    } else if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode) || S_ISFIFO(st.st_mode)) {
        if (access(path, R_OK) == 0) return true;
        err = errno;
    }
    if (!fatal) return false;
    ui_AccessError(err,
                   ui_Text("file or directory '%s' is absent or inaccesable",
                           "файл или каталог '%s' отсутствует или недоступен"_koi8),
                   path);
}

bool ui_IsDirExists(const char* path, bool fatal)
{
    struct stat st;
    int err = 0;
    if (stat(path, &st) != 0) {
        err = errno;
    } else if (!S_ISDIR(st.st_mode)) {
        err = ENOTDIR;
    } else {
        if (access(path, R_OK | X_OK) == 0) return true;
        err = errno;
    }
    if (!fatal) return false;
    ui_AccessError(err,
                   ui_Text("directory '%s' is absent or inaccesable",
                           "каталог '%s' отсутствует или недоступен"_koi8),
                   path);
}

bool ui_IsFileExists(const char* path, bool fatal)
{
    if (strcmp(path, "/dev/null") == 0) return true;
    struct stat st;
    int err = 0;
    if (stat(path, &st) != 0) {
        if (!fatal) return false;
        if (errno == ENOENT) {
            ui_UserError(ui_Text("%s: no such file", "%s: нет такого файла"_koi8), path);
        }
        err = errno;
    } else if (S_ISDIR(st.st_mode)) {
        err = EISDIR;
    } else if (S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode)) {
        if (access(path, R_OK) == 0) return true;
        err = errno;
    }
    if (!fatal) return false;
    ui_AccessError(
        err,
        ui_Text("file '%s' is absent or inaccesable", "файл '%s' отсутствует или недоступен"_koi8),
        path);
}
