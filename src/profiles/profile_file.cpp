#include "profiles/profile_file.h"

#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <system_error>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#endif

#include "profiles/profile_record.h"

namespace olpra {

bool Profile_File::Open(const std::filesystem::path& Path) {
    Close();
    Path_ = Path;
    std::error_code Ec;
    if (!std::filesystem::exists(Path, Ec)) {
        std::ofstream Create(Path, std::ios::binary);
        if (!Create) {
            return false;
        }
    } else if (!std::filesystem::is_regular_file(Path, Ec)) {
        // A folder or a device is no profile file, though a stream would
        // open a folder for reading here.
        return false;
    }
    if (!Marked_Read_Only(Path)) {
        Stream_.open(Path, std::ios::binary | std::ios::in | std::ios::out);
    }
    if (!Stream_.is_open()) {
        Stream_.clear();
        Stream_.open(Path, std::ios::binary | std::ios::in);
        Read_Only_ = Stream_.is_open();
    }
    Opened_ = Stream_.is_open() ? Stamp_Of(Path) : std::nullopt;
    return Stream_.is_open();
}

bool Profile_File::Changed_Since_Open() const {
    return Stream_.is_open() && Opened_ && Stamp_Of(Path_) != Opened_;
}

void Profile_File::Close() {
    if (Stream_.is_open()) {
        Stream_.close();
    }
    Stream_.clear();
    Read_Only_ = false;
    Opened_.reset();
}

std::int32_t Profile_File::Record_Count() {
    if (!Stream_.is_open()) {
        return 0;
    }
    Stream_.clear();
    Stream_.seekg(0, std::ios::end);
    const auto End = Stream_.tellg();
    if (End < 0) {
        return 0;
    }
    return Profile_Record_Count(static_cast<std::uintmax_t>(End));
}

bool Profile_File::Read(std::int32_t Rec_No, Test_Info_Rec& Rec) {
    if (Rec_No < 1 || Rec_No > Record_Count()) {
        return false;
    }
    std::string Buffer(Test_Rec_Len, ' ');
    Stream_.clear();
    Stream_.seekg(static_cast<std::streamoff>(Rec_No - 1) *
                  static_cast<std::streamoff>(Test_Rec_Len));
    Stream_.read(Buffer.data(), static_cast<std::streamsize>(Test_Rec_Len));
    const auto Got = Stream_.gcount();
    Stream_.clear();
    if (Got <= 0) {
        return false;
    }
    Buffer.resize(static_cast<std::size_t>(Got));
    Rec.Set_Raw(Buffer);
    return true;
}

// ---------------------------------------------------------------------------
// Whole-file replacement

namespace {

const std::string Temp_Infix = ".olpra-";
// A temporary file this old cannot belong to a save that is still running.
constexpr std::chrono::minutes Stale_Temp_Age{10};
// The content goes to the temporary file in parts of this size.
constexpr std::size_t Write_Part_Size = 64 * 1024;

Replace_Step_Hook Step_Hook = nullptr;

void Reached(Replace_Step Step) {
    if (Step_Hook != nullptr) {
        Step_Hook(Step);
    }
}

// A lock on a temporary file, held by the save writing it for as long as the
// save runs.  A temporary file that no one holds locked was left by a save
// that ended without finishing (killed, or the system went down), so it can
// go at once.  The system drops the lock when the process ends, however it
// ends.  Where there are no such locks, only the age of a temporary file
// tells that it is stale.
class Temp_Lock {
public:
    Temp_Lock() = default;
    Temp_Lock(const Temp_Lock&) = delete;
    Temp_Lock& operator=(const Temp_Lock&) = delete;
    ~Temp_Lock() { Release(); }

    // Locks the file at Path.  False when it is gone, cannot be opened, or
    // another holds it locked.
    bool Take(const std::filesystem::path& Path) {
        Release();
#ifdef Q_OS_UNIX
        int Opened = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (Opened < 0) {
            Opened = ::open(Path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
        }
        if (Opened < 0) {
            return false;
        }
        Fd_ = Opened;
        // The file locked must still be the one of that name: a clean-up
        // that took it for stale may have removed it before the lock.
        struct stat Held {};
        struct stat Named {};
        if (::flock(Fd_, LOCK_EX | LOCK_NB) != 0 || ::fstat(Fd_, &Held) != 0 ||
            ::lstat(Path.c_str(), &Named) != 0 || Held.st_dev != Named.st_dev ||
            Held.st_ino != Named.st_ino) {
            Release();
            return false;
        }
        return true;
#else
        (void)Path;
        return false;
#endif
    }

    void Release() {
#ifdef Q_OS_UNIX
        if (Fd_ >= 0) {
            ::close(Fd_);
        }
#endif
        Fd_ = -1;
    }

private:
    int Fd_ = -1;
};

// Whether this system has the locks that Temp_Lock takes.
constexpr bool Temp_Locks_Available() {
#ifdef Q_OS_UNIX
    return true;
#else
    return false;
#endif
}

// Removes the temporary files that interrupted saves of Target left behind.
void Remove_Stale_Temps(const std::filesystem::path& Target) {
    const std::filesystem::path Folder =
        Target.has_parent_path() ? Target.parent_path() : std::filesystem::path(".");
    const std::string Name = Target.filename().string();
    std::error_code Ec;
    std::filesystem::directory_iterator It(Folder, Ec);
    if (Ec) {
        return;
    }
    const auto Now = std::filesystem::file_time_type::clock::now();
    for (const std::filesystem::directory_entry& Entry : It) {
        const std::string Entry_Name = Entry.path().filename().string();
        if (!Is_Replacement_Temp_Name(Entry_Name, Name) || !Entry.is_regular_file(Ec)) {
            continue;
        }
        Temp_Lock Lock;
        if (Lock.Take(Entry.path())) {
            // No save holds it.
            std::filesystem::remove(Entry.path(), Ec);
            continue;
        }
        const auto Written = std::filesystem::last_write_time(Entry.path(), Ec);
        if (!Ec && Now - Written > Stale_Temp_Age) {
            std::filesystem::remove(Entry.path(), Ec);
        }
    }
}

// Flushes what the system holds of the open file to the disk.
bool Sync_To_Disk(QFileDevice& File) {
#ifdef Q_OS_UNIX
    return ::fsync(File.handle()) == 0;
#elif defined(Q_OS_WIN)
    return ::_commit(File.handle()) == 0;
#else
    return true;
#endif
}

// Makes a rename in Folder last through a crash of the system.
void Sync_Folder(const std::filesystem::path& Folder) {
#ifdef Q_OS_UNIX
    const int Fd = ::open(Folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (Fd >= 0) {
        ::fsync(Fd);
        ::close(Fd);
    }
#else
    (void)Folder;
#endif
}

// Creates a new file named Prefix and six letters or digits, open for
// writing, with Made set to its path.  It gets the permissions of any new
// file, read and write for all less the umask: a file that did not exist
// before the replacement ends with them.  Null when no file can be created.
std::unique_ptr<QFile> Create_Temp_File(const std::string& Prefix, std::filesystem::path& Made) {
#ifdef Q_OS_UNIX
    static constexpr char Letters[] =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        std::string Name = Prefix;
        for (int I = 0; I < 6; ++I) {
            Name += Letters[QRandomGenerator::global()->bounded(
                static_cast<quint32>(sizeof Letters - 1))];
        }
        const int Fd =
            ::open(Name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (Fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return nullptr;
        }
        auto File = std::make_unique<QFile>();
        if (!File->open(Fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
            ::close(Fd);
            ::unlink(Name.c_str());
            return nullptr;
        }
        Made = Name;
        return File;
    }
    return nullptr;
#else
    auto File = std::make_unique<QTemporaryFile>(QString::fromStdString(Prefix + "XXXXXX"));
    // A file that could be created but given no name (its name would be too
    // long, say) cannot be renamed over the file either.
    if (!File->open() || File->fileName().isEmpty()) {
        return nullptr;
    }
    File->setAutoRemove(false);
    Made = File->fileName().toStdString();
    return File;
#endif
}

} // namespace

bool Is_Replacement_Temp_Name(const std::string& Name, const std::string& Target_Name) {
    const std::string Prefix = Target_Name + Temp_Infix;
    if (Name.size() != Prefix.size() + 6 || Name.compare(0, Prefix.size(), Prefix) != 0) {
        return false;
    }
    for (const char C : Name.substr(Prefix.size())) {
        const bool Alnum =
            (C >= '0' && C <= '9') || (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
        if (!Alnum) {
            return false;
        }
    }
    return true;
}

bool Replace_File_Content(const std::filesystem::path& Path, const std::string& Bytes,
                          std::string& Error) {
    const std::filesystem::path Target = Link_Target(Path);
    const std::filesystem::path Folder =
        Target.has_parent_path() ? Target.parent_path() : std::filesystem::path(".");
    if (std::string Refusal = Read_Only_Refusal(Path); !Refusal.empty()) {
        Error = std::move(Refusal);
        return false;
    }
    Remove_Stale_Temps(Target);
    {
        // The fixed temporary name of earlier versions, left by a crash.
        std::filesystem::path Old_Temp = Target;
        Old_Temp += ".olpra-new";
        std::error_code Ec;
        const auto Written = std::filesystem::last_write_time(Old_Temp, Ec);
        if (!Ec && std::filesystem::is_regular_file(Old_Temp, Ec) &&
            std::filesystem::file_time_type::clock::now() - Written > Stale_Temp_Age) {
            std::filesystem::remove(Old_Temp, Ec);
        }
    }

    Reached(Replace_Step::Stale_Temps_Removed);

    const std::string Temp_Prefix = (Folder / Target.filename()).string() + Temp_Infix;
    std::unique_ptr<QFile> Temp_File;
    std::filesystem::path Temp_Path;
    Temp_Lock Lock;
    // Another save's clean-up may take a file just created, not yet locked,
    // for a stale one and remove it: then a file of another name is made.
    for (int Attempt = 0; Attempt < 5 && !Temp_File; ++Attempt) {
        std::filesystem::path Made_Path;
        auto Made = Create_Temp_File(Temp_Prefix, Made_Path);
        if (!Made) {
            break;
        }
        if (!Temp_Locks_Available() || Lock.Take(Made_Path)) {
            Temp_File = std::move(Made);
            Temp_Path = Made_Path;
        } else {
            Made->close();
            std::error_code Ignored;
            std::filesystem::remove(Made_Path, Ignored);
        }
    }
    if (!Temp_File) {
        Error = "Cannot write in " + Folder.string();
        return false;
    }
    // The temporary file goes on every path that does not rename it.
    struct Temp_Remover {
        const std::filesystem::path& Path;
        bool Keep = false;
        ~Temp_Remover() {
            if (!Keep) {
                std::error_code Ignored;
                std::filesystem::remove(Path, Ignored);
            }
        }
    } Remover{Temp_Path};
    QFile& Temp = *Temp_File;
    Reached(Replace_Step::Temp_Created);
    bool Written = true;
    for (std::size_t Done = 0; Written && Done < Bytes.size();) {
        const std::size_t Part = std::min(Write_Part_Size, Bytes.size() - Done);
        Written =
            Temp.write(Bytes.data() + Done, static_cast<qint64>(Part)) == static_cast<qint64>(Part);
        Done += Part;
        if (Written) {
            Reached(Replace_Step::Part_Written);
        }
    }
    Written = Written && Temp.flush();
    if (Written) {
        Reached(Replace_Step::Flushed);
    }
    Written = Written && Sync_To_Disk(Temp);
    if (Written) {
        Reached(Replace_Step::Synced);
    }
    Temp.close();
    if (!Written || Temp.error() != QFileDevice::NoError) {
        Error = "Disk Full or Access Denied";
        return false;
    }
    std::error_code Ec;
    const auto Status = std::filesystem::status(Target, Ec);
    if (!Ec && std::filesystem::exists(Status)) {
        std::filesystem::permissions(Temp_Path, Status.permissions(),
                                     std::filesystem::perm_options::replace, Ec);
        if (Ec) {
            Error = Ec.message();
            return false;
        }
        Reached(Replace_Step::Permissions_Set);
    }
    Reached(Replace_Step::Before_Rename);
    std::filesystem::rename(Temp_Path, Target, Ec);
    if (Ec) {
        Error = Ec.message();
        return false;
    }
    Remover.Keep = true;
    Reached(Replace_Step::After_Rename);
    Sync_Folder(Folder);
    return true;
}

void Set_Replace_Step_Hook(Replace_Step_Hook Hook) {
    Step_Hook = Hook;
}

bool Read_File_Content(const std::filesystem::path& Path, std::string& Bytes) {
    std::ifstream In(Path, std::ios::binary);
    if (!In) {
        return false;
    }
    // In one read: a profile file may be some megabytes long.
    In.seekg(0, std::ios::end);
    const std::streamoff Size = In.tellg();
    if (Size < 0) {
        return false;
    }
    In.seekg(0);
    Bytes.resize(static_cast<std::size_t>(Size));
    In.read(Bytes.data(), static_cast<std::streamsize>(Size));
    Bytes.resize(static_cast<std::size_t>(In.gcount()));
    return !In.bad();
}

std::string Profile_Write_Refusal(const Open_Profile& Open, std::int64_t Adding) {
    if (Open.Prof_File_Path.empty()) {
        return {};
    }
    const std::filesystem::path Path(Open.Prof_File_Path);
    if ((Open.File.Is_Open() && Open.File.Is_Read_Only()) || Marked_Read_Only(Path)) {
        return Path.filename().string() + " is read-only";
    }
    std::error_code Ec;
    const auto Size = std::filesystem::file_size(Path, Ec);
    const std::int64_t Count = Ec ? 0 : Profile_Record_Count(Size);
    if (Count > Max_Profile_Records) {
        return "Profile file holds more than 32767 records, it can only be read";
    }
    if (Count + Adding > Max_Profile_Records) {
        return "Profile file is limited to 32767 records";
    }
    return {};
}

} // namespace olpra
