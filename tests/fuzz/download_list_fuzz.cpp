// The download's list file (qov.lst) from raw bytes: the list reader, the
// checks of every name it accepts, and where each would be stored and
// fetched from.  The whole input is also tried as the data address the user
// may type.
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <optional>

#include "app/download.h"
#include "reader_fuzz_support.h"

using namespace olpra;
using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const QByteArray Content(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    const Data_List List = Parse_Data_List(Content);
    if (List.Error != Data_List::Fault::None) {
        Check(List.Names.isEmpty());
    }

    const QString Folder = QStringLiteral("/srv/olpra data");
    const QUrl Web = *Data_Folder_Url(QStringLiteral("https://olpra-data.invalid/qov/good/"));
    for (const QString& Name : List.Names) {
        Check(Is_Plain_File_Name(Name));
        const std::optional<QString> Path = Data_File_Path(Folder, Name);
        Check(Path.has_value());
        // Stored directly inside the folder, under its own name.
        Check(QDir::cleanPath(*Path) == *Path);
        Check(Path->startsWith(Folder + QLatin1Char('/')));
        Check(Path->mid(Folder.size() + 1) == Name);
        // Fetched from the folder's own server, inside the folder.
        const QUrl Url = Data_File_Url(Web, Name);
        Check(Url.isValid());
        Check(Url.host() == Web.host() && Url.scheme() == Web.scheme());
        Check(Url.path(QUrl::FullyDecoded).startsWith(Web.path()));
        Check(Url.path(QUrl::FullyDecoded).mid(Web.path().size()) == Name);
    }

    const QString Address = QString::fromLatin1(Content);
    if (const std::optional<QUrl> Url = Data_Folder_Url(Address)) {
        Check(Url->isValid());
        Check(Url->scheme() == QLatin1String("http") || Url->scheme() == QLatin1String("https"));
        Check(!Url->host().isEmpty());
        Check(!Url->hasQuery() && !Url->hasFragment());
    }
    return 0;
}
