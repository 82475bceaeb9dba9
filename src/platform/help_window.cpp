#include "platform/help_window.h"

#include <QAction>
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMainWindow>
#include <QObject>
#include <QStatusBar>
#include <QStringList>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <utility>

namespace olpra::platform {

namespace {

constexpr int Index_Context = 1;

// Whether Path names an existing file or folder inside Folder, after both
// are resolved to their canonical form (so that a symbolic link cannot lead
// out of the folder).
bool Is_Inside(const QString& Folder, const QString& Path) {
    QString Root = QFileInfo(Folder).canonicalFilePath();
    const QString Canonical = QFileInfo(Path).canonicalFilePath();
    if (Root.isEmpty() || Canonical.isEmpty()) {
        return false;
    }
    if (!Root.endsWith(QLatin1Char('/'))) {
        Root += QLatin1Char('/');
    }
    return Canonical.startsWith(Root);
}

// Whether Path is a help page: an HTML file inside Folder.
bool Is_Page(const QString& Folder, const QString& Path) {
    const QFileInfo Info(Path);
    const QString Suffix = Info.suffix().toLower();
    return Info.isFile() && (Suffix == QLatin1String("html") || Suffix == QLatin1String("htm")) &&
           Is_Inside(Folder, Path);
}

// The browser of the help window.  Style sheets and pictures that a page
// names are loaded only from the help folder; anything else comes back
// empty (a non-null empty value, so that the document does not go and read
// the file itself).
class Help_Browser final : public QTextBrowser {
public:
    Help_Browser(QString Folder, QWidget* Parent)
        : QTextBrowser(Parent), Folder_(std::move(Folder)) {}

    QVariant loadResource(int Type, const QUrl& Name) override {
        QUrl Resolved = Name;
        if (Name.isRelative()) {
            const QUrl Base =
                source().isLocalFile() ? source() : QUrl::fromLocalFile(Folder_ + QLatin1Char('/'));
            Resolved = Base.resolved(Name);
        }
        if (!Resolved.isLocalFile() || !Is_Inside(Folder_, Resolved.toLocalFile())) {
            return QVariant(QByteArray());
        }
        return QTextBrowser::loadResource(Type, Resolved);
    }

private:
    QString Folder_;
};

} // namespace

Help_Viewer::Help_Viewer(QString Help_Folder) : Folder_(std::move(Help_Folder)) {}

Help_Viewer::~Help_Viewer() = default;

QString Help_Viewer::Topic_File(int Context) {
    return QStringLiteral("context-%1.html").arg(Context);
}

QString Help_Viewer::Help_On_Help_File() {
    return QStringLiteral("help-on-help.html");
}

void Help_Viewer::Show_Context(int Context) {
    Show_Topic(Topic_File(Context));
}

void Help_Viewer::Show_Help_On_Help() {
    Show_Topic(Help_On_Help_File());
}

void Help_Viewer::Show_Popup(int Context) {
    Show_Context(Context);
}

void Help_Viewer::Quit() {
    if (Window_) {
        Window_->close();
    }
}

bool Help_Viewer::Is_Open() const {
    return Window_ && Window_->isVisible();
}

QString Help_Viewer::Current_Topic() const {
    if (Browser_ == nullptr) {
        return {};
    }
    const QUrl Source = Browser_->source();
    if (!Source.isLocalFile()) {
        return {};
    }
    return QFileInfo(Source.toLocalFile()).fileName();
}

QTextBrowser* Help_Viewer::Browser() {
    Ensure_Window();
    return Browser_;
}

void Help_Viewer::Ensure_Window() {
    if (Window_) {
        return;
    }
    Window_ = std::make_unique<QMainWindow>();
    QMainWindow* Window = Window_.get();
    Window->setObjectName(QStringLiteral("Help_Window"));
    Window->setWindowTitle(QStringLiteral("OLPRA Help"));
    Window->resize(680, 560);

    Browser_ = new Help_Browser(Folder_, Window);
    // Links are ours to follow: nothing opens by itself, not even in the
    // system's web browser.
    Browser_->setOpenExternalLinks(false);
    Browser_->setOpenLinks(false);
    Window->setCentralWidget(Browser_);

    QToolBar* Tools = Window->addToolBar(QStringLiteral("Navigation"));
    Tools->setObjectName(QStringLiteral("Help_Navigation"));
    Tools->setMovable(false);
    QAction* Contents = Tools->addAction(QStringLiteral("&Contents"));
    QAction* Index = Tools->addAction(QStringLiteral("&Index"));
    QAction* Back = Tools->addAction(QStringLiteral("&Back"));
    QAction* Forward = Tools->addAction(QStringLiteral("&Forward"));
    Back->setShortcut(QKeySequence::Back);
    Forward->setShortcut(QKeySequence::Forward);
    Back->setEnabled(false);
    Forward->setEnabled(false);

    auto* Close = new QAction(QStringLiteral("Close"), Window);
    Close->setShortcut(QKeySequence(Qt::Key_Escape));
    Window->addAction(Close);

    QObject::connect(Contents, &QAction::triggered, Window,
                     [this] { Show_Context(Contents_Context); });
    QObject::connect(Index, &QAction::triggered, Window, [this] { Show_Context(Index_Context); });
    QObject::connect(Back, &QAction::triggered, Browser_, &QTextBrowser::backward);
    QObject::connect(Forward, &QAction::triggered, Browser_, &QTextBrowser::forward);
    QObject::connect(Browser_, &QTextBrowser::backwardAvailable, Back, &QAction::setEnabled);
    QObject::connect(Browser_, &QTextBrowser::forwardAvailable, Forward, &QAction::setEnabled);
    QObject::connect(Close, &QAction::triggered, Window, &QWidget::close);
    QObject::connect(Browser_, &QTextBrowser::anchorClicked, Window,
                     [this](const QUrl& Link) { Open_Link(Link); });
    QObject::connect(Browser_, &QTextBrowser::highlighted, Window, [Window](const QUrl& Link) {
        if (Link.isEmpty()) {
            Window->statusBar()->clearMessage();
        } else {
            Window->statusBar()->showMessage(Link.toString());
        }
    });
    Window->statusBar();
}

void Help_Viewer::Show_Topic(const QString& File_Name) {
    Ensure_Window();
    const QDir Folder(Folder_);
    QString Path = Folder.filePath(File_Name);
    if (!Is_Page(Folder_, Path)) {
        Path = Folder.filePath(Topic_File(Contents_Context));
    }
    if (Is_Page(Folder_, Path)) {
        Browser_->setSource(QUrl::fromLocalFile(QFileInfo(Path).absoluteFilePath()));
    } else {
        Show_Missing_Help();
    }
    // A window that opens comes to the front by itself; one that is open
    // already may lie behind the program's windows or be minimised.
    if (!Window_->isVisible()) {
        Window_->show();
        return;
    }
    if (Window_->isMinimized()) {
        Window_->showNormal();
    }
    Window_->raise();
    Window_->activateWindow();
}

void Help_Viewer::Open_Link(const QUrl& Link) {
    // A link is read against the page shown, as the page's own links are
    // written: relative, or absolute file addresses, with or without a place
    // in the page.  It is followed when it leads to a page of the help
    // folder once "..", symbolic links and the like are resolved.
    const QUrl Source = Browser_->source();
    const QUrl Base = Source.isLocalFile()
                          ? Source
                          : QUrl::fromLocalFile(QDir(Folder_).absolutePath() + QLatin1Char('/'));
    const QUrl Resolved = Link.isRelative() ? Base.resolved(Link) : Link;
    const bool Local = Resolved.isLocalFile() && Resolved.host().isEmpty();
    const QString File = Local ? Resolved.toLocalFile() : QString();
    if (!File.isEmpty() && Is_Page(Folder_, File)) {
        Window_->statusBar()->clearMessage();
        const QString Page = QFileInfo(File).absoluteFilePath();
        const bool Same_Page =
            Source.isLocalFile() && QFileInfo(Source.toLocalFile()).canonicalFilePath() ==
                                        QFileInfo(Page).canonicalFilePath();
        if (Same_Page) {
            if (Resolved.hasFragment()) {
                Browser_->scrollToAnchor(Resolved.fragment());
            }
            return;
        }
        QUrl Target = QUrl::fromLocalFile(Page);
        if (Resolved.hasFragment()) {
            Target.setFragment(Resolved.fragment());
        }
        Browser_->setSource(Target);
        return;
    }
    Window_->statusBar()->showMessage(
        QStringLiteral("Not a help topic, not opened: %1").arg(Link.toString()));
}

void Help_Viewer::Show_Missing_Help() {
    Browser_->clearHistory();
    Browser_->setSource(QUrl());
    Browser_->setHtml(QStringLiteral("<h1>OLPRA Help</h1><p>The help topics were not found in "
                                     "the folder %1.</p>")
                          .arg(QDir::toNativeSeparators(Folder_).toHtmlEscaped()));
}

} // namespace olpra::platform
