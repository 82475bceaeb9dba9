/*
 * Checks the shipped help pages and the Help_Viewer that shows them. The first tests read the
 * pages from the source folder and check them as files: each menu context has its page and
 * heading, every href stays relative and reaches an existing file and anchor, and the contents
 * page links every other page. The HelpViewer tests check the fallback to the contents topic, the
 * single reused window and the notice for a missing folder. The HelpLinks fixture copies the pages
 * into a temporary folder beside an outside page, so that clicks and resource loads leaving the
 * folder can be shown to be refused and in-folder links shown to be followed.
 */
#include "platform/help_window.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLatin1Char>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRegularExpression>
#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace olpra::platform {
namespace {

// The folder comes from the OLPRA_HELP_SOURCE_DIR macro set at build time, so these tests read the
// pages of the source tree.
QString Source_Folder() {
    return QStringLiteral(OLPRA_HELP_SOURCE_DIR);
}

// A file that can't be opened gives an empty string, so a missing page shows up as failed contains
// checks rather than as an error. The bytes are decoded as UTF-8.
QString Read_Text(const QString& Path) {
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(File.readAll());
}

// Only plain files ending in .html, sorted by name, are returned; the style sheet, other files and
// subfolders are left out.
QStringList Page_Files() {
    return QDir(Source_Folder()).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

// The anchors a page defines with name="..." or id="...".
QStringList Anchors_Of(const QString& Page_Text) {
    // Takes the double-quoted value after name= or id=, allowing spaces around the equals sign.
    // Single-quoted or unquoted values are not matched. The pattern is static, so it is compiled
    // once.
    static const QRegularExpression Anchor(QStringLiteral(R"re((?:name|id)\s*=\s*"([^"]*)")re"));
    QStringList Names;
    for (const QRegularExpressionMatch& Match : Anchor.globalMatch(Page_Text)) {
        Names << Match.captured(1);
    }
    return Names;
}

// --- The shipped topics ---------------------------------------------------

// Every context number that the menus ask for, the file that holds its
// topic and a phrase of the topic's heading.
struct Menu_Topic {
    int Context;
    const char* File;
    const char* Heading;
};

// Each row's heading phrase must appear in the page's plain text, because the first test searches
// toPlainText() for it. Context 2 is the page that the fallback tests expect for unknown contexts.
const Menu_Topic Menu_Topics[] = {
    {1, "context-1.html", "Index of Topics"},       {2, "context-2.html", "OLPRA Help Contents"},
    {3, "context-3.html", "Keyboard Shortcuts"},    {4, "context-4.html", "Main Window Commands"},
    {5, "context-5.html", "The Main Window"},       {1204, "context-1204.html", "Full Grids"},
    {1205, "context-1205.html", "Profile Scaling"},
};

TEST(HelpTopics, EveryMenuContextOpensItsOwnTopic) {
    // One viewer serves all rows, so each Show_Context must replace the previous topic in the same
    // window.
    Help_Viewer Viewer(Source_Folder());
    for (const Menu_Topic& Topic : Menu_Topics) {
        SCOPED_TRACE(Topic.Context);
        EXPECT_TRUE(
            QFileInfo(QDir(Source_Folder()).filePath(QString::fromLatin1(Topic.File))).isFile());
        Viewer.Show_Context(Topic.Context);
        EXPECT_TRUE(Viewer.Is_Open());
        EXPECT_EQ(Viewer.Current_Topic(), QString::fromLatin1(Topic.File));
        EXPECT_TRUE(Viewer.Browser()->toPlainText().contains(QString::fromLatin1(Topic.Heading)));
    }
    // Checked after the loop, on the window that has shown every topic.
    EXPECT_EQ(Viewer.Browser()->window()->windowTitle(), QStringLiteral("OLPRA Help"));
}

// The pages are static: every link is a relative link to a page (or the
// style sheet) of the help folder, every fragment names an anchor of its
// page, and no page carries a script.
TEST(HelpTopics, EveryLinkLeadsToAPlaceInTheHelpFolder) {
    // Matches href on any tag, not only on <a>, so a link to the style sheet is checked as well.
    static const QRegularExpression Href(QStringLiteral(R"re(href\s*=\s*"([^"]*)")re"));
    const QDir Folder(Source_Folder());
    const QStringList Pages = Page_Files();
    ASSERT_FALSE(Pages.isEmpty());
    for (const QString& Page : Pages) {
        const QString Text = Read_Text(Folder.filePath(Page));
        EXPECT_FALSE(Text.contains(QStringLiteral("<script"), Qt::CaseInsensitive))
            << Page.toStdString();
        for (const QRegularExpressionMatch& Match : Href.globalMatch(Text)) {
            const QUrl Link(Match.captured(1));
            SCOPED_TRACE((Page + QStringLiteral(": ") + Match.captured(1)).toStdString());
            // An empty scheme rules out addresses such as http: or mailto:. A leading slash or a
            // ".." anywhere in the path would leave the folder even in relative form.
            EXPECT_TRUE(Link.scheme().isEmpty());
            EXPECT_FALSE(Link.path().startsWith(QLatin1Char('/')));
            EXPECT_FALSE(Link.path().contains(QStringLiteral("..")));
            // A link of only a fragment, such as "#x", has an empty path and points into the page
            // itself. Its anchor is therefore looked up in that same page.
            const QString Target = Link.path().isEmpty() ? Page : Link.path();
            EXPECT_TRUE(QFileInfo(Folder.filePath(Target)).isFile());
            if (Link.hasFragment()) {
                EXPECT_TRUE(
                    Anchors_Of(Read_Text(Folder.filePath(Target))).contains(Link.fragment()));
            }
        }
    }
}

TEST(HelpTopics, ContentsPageLinksEveryOtherPage) {
    // The contents file name is asked of the viewer, so the check follows the viewer's own
    // mapping. The match is on the prefix href="name, so a link with a fragment counts, but one
    // written as "./name" would not.
    const QString Contents_File = Help_Viewer::Topic_File(Help_Viewer::Contents_Context);
    const QString Contents = Read_Text(QDir(Source_Folder()).filePath(Contents_File));
    for (const QString& Page : Page_Files()) {
        if (Page != Contents_File) {
            EXPECT_TRUE(Contents.contains(QStringLiteral("href=\"%1").arg(Page)))
                << Page.toStdString();
        }
    }
}

// --- The help window ------------------------------------------------------

TEST(HelpViewer, ContextWithoutTopicShowsContents) {
    Help_Viewer Viewer(Source_Folder());
    // Covers zero, a negative number, numbers between the known contexts and numbers beyond them.
    // Context 3 is shown first, so the fallback must replace a real topic rather than leave the
    // contents page where it already was.
    for (const int Context : {0, -1, 6, 1206, 99999}) {
        SCOPED_TRACE(Context);
        Viewer.Show_Context(3);
        Viewer.Show_Context(Context);
        EXPECT_TRUE(Viewer.Is_Open());
        EXPECT_EQ(Viewer.Current_Topic(), QStringLiteral("context-2.html"));
    }
}

TEST(HelpViewer, HelpOnHelpAndPopupShowTheirPages) {
    Help_Viewer Viewer(Source_Folder());
    Viewer.Show_Help_On_Help();
    EXPECT_TRUE(Viewer.Is_Open());
    EXPECT_EQ(Viewer.Current_Topic(), QStringLiteral("help-on-help.html"));
    EXPECT_TRUE(Viewer.Browser()->toPlainText().contains(QStringLiteral("How to Use Help")));

    // A popup for a context shows the same file as Show_Context would for that number.
    Viewer.Show_Popup(3);
    EXPECT_EQ(Viewer.Current_Topic(), QStringLiteral("context-3.html"));
}

TEST(HelpViewer, QuitClosesTheWindowAndAnotherTopicReopensIt) {
    Help_Viewer Viewer(Source_Folder());
    Viewer.Quit(); // nothing open yet: harmless
    EXPECT_FALSE(Viewer.Is_Open());

    Viewer.Show_Context(3);
    // The pointer is kept to show that showing another topic reuses this browser and does not
    // build a new window.
    QTextBrowser* const First_Browser = Viewer.Browser();
    Viewer.Show_Context(4);
    EXPECT_EQ(Viewer.Browser(), First_Browser) << "one help window, raised again";
    EXPECT_EQ(Viewer.Current_Topic(), QStringLiteral("context-4.html"));

    Viewer.Quit();
    EXPECT_FALSE(Viewer.Is_Open());
    // Quit only hides the window. The browser pointer stays valid, and a later Show_Context
    // reopens the same window.
    EXPECT_FALSE(Viewer.Browser()->window()->isVisible());

    Viewer.Show_Context(1204);
    EXPECT_TRUE(Viewer.Is_Open());
    EXPECT_EQ(Viewer.Current_Topic(), QStringLiteral("context-1204.html"));
}

TEST(HelpViewer, MissingHelpFolderShowsANoticeInsteadOfATopic) {
    QTemporaryDir Temp;
    ASSERT_TRUE(Temp.isValid());
    // The path lies inside a valid temporary folder but is never created, so the help folder is
    // missing.
    Help_Viewer Viewer(Temp.filePath(QStringLiteral("no-help-here")));
    Viewer.Show_Context(4);
    EXPECT_TRUE(Viewer.Is_Open());
    // When the notice is shown, no topic is current, so Current_Topic is empty.
    EXPECT_TRUE(Viewer.Current_Topic().isEmpty());
    EXPECT_TRUE(Viewer.Browser()->toPlainText().contains(QStringLiteral("not found")));
}

// A copy of the help folder inside a temporary folder that also holds a page
// outside the help folder, with a symbolic link to that page and a text file
// inside the help folder.
class HelpLinks : public ::testing::Test {
protected:
    // Builds Root/help with a copy of every top-level source file. Root/outside.html sits beside
    // it. Inside help go notes.txt and escape.html, a symbolic link to outside.html. Both outside
    // files contain the word OUTSIDE, so any leak shows up in the browser's plain text.
    void SetUp() override {
        ASSERT_TRUE(Temp_.isValid());
        const QDir Root(Temp_.path());
        ASSERT_TRUE(Root.mkdir(QStringLiteral("help")));
        Folder_ = Root.filePath(QStringLiteral("help"));
        const QDir Source(Source_Folder());
        for (const QString& File : Source.entryList(QDir::Files)) {
            ASSERT_TRUE(QFile::copy(Source.filePath(File), QDir(Folder_).filePath(File)));
        }
        Outside_ = Root.filePath(QStringLiteral("outside.html"));
        Write(Outside_, "<html><body>OUTSIDE PAGE</body></html>");
        Write(QDir(Folder_).filePath(QStringLiteral("notes.txt")), "OUTSIDE NOTES");
        ASSERT_TRUE(QFile::link(Outside_, QDir(Folder_).filePath(QStringLiteral("escape.html"))));
        // The viewer is created only once the folder is complete.
        Viewer_ = std::make_unique<Help_Viewer>(Folder_);
    }

    static void Write(const QString& Path, const char* Text) {
        QFile File(Path);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Text);
    }

    // Emits the browser's signal directly, so the viewer's handler gets the URL exactly as
    // written, without the browser resolving it first.
    void Click(const QUrl& Link) { emit Viewer_->Browser()->anchorClicked(Link); }

    // The help window is treated as a QMainWindow. Refusals are reported in its status bar, and
    // this returns the message currently shown there.
    QString Status() const {
        return static_cast<QMainWindow*>(Viewer_->Browser()->window())
            ->statusBar()
            ->currentMessage();
    }

    QTemporaryDir Temp_;
    QString Folder_;
    QString Outside_;
    std::unique_ptr<Help_Viewer> Viewer_;
};

TEST_F(HelpLinks, LinksLeavingTheHelpFolderAreNotFollowed) {
    const QString Inside_Page = QDir(Folder_).filePath(QStringLiteral("context-3.html"));
    // Covers other schemes, host-qualified and scheme-relative addresses, absolute paths with and
    // without a scheme, and ".." in plain, mixed, percent-encoded and backslash forms. It also
    // covers a symbolic link out, a file that is not a page, a missing page and the style sheet.
    const QUrl Refused[] = {
        QUrl(QStringLiteral("http://example.com/context-3.html")),
        QUrl(QStringLiteral("https://example.com/")),
        QUrl(QStringLiteral("mailto:someone@example.com")),
        QUrl(QStringLiteral("javascript:alert(1)")),
        QUrl(QStringLiteral("data:text/html,<p>OUTSIDE</p>")),
        QUrl(QStringLiteral("qrc:/context-3.html")),
        QUrl(QStringLiteral("C:/Windows/win.ini")),
        QUrl(QStringLiteral("//example.com/context-3.html")),
        QUrl(QStringLiteral("file://example.com") + Inside_Page),
        QUrl::fromLocalFile(Outside_),
        QUrl(Outside_), // an absolute path without scheme
        QUrl(QStringLiteral("../outside.html")),
        QUrl(QStringLiteral("../help/../outside.html")),
        QUrl(QStringLiteral("%2E%2E/outside.html")),
        QUrl(QStringLiteral("..\\outside.html")),
        QUrl(QStringLiteral("escape.html")), // a symbolic link out of the folder
        QUrl(QStringLiteral("notes.txt")),   // not a page
        QUrl(QStringLiteral("no-such-page.html")),
        QUrl(QStringLiteral("help.css")), // in the folder, but no page
    };
    for (const QUrl& Link : Refused) {
        SCOPED_TRACE(Link.toString().toStdString());
        // Each case starts from the contents page, so the check shows that the click left the page
        // unchanged.
        Viewer_->Show_Context(2);
        Click(Link);
        EXPECT_EQ(Viewer_->Current_Topic(), QStringLiteral("context-2.html"));
        EXPECT_FALSE(Viewer_->Browser()->toPlainText().contains(QStringLiteral("OUTSIDE")));
        EXPECT_TRUE(Status().startsWith(QStringLiteral("Not a help topic")))
            << Status().toStdString();
    }
}

TEST_F(HelpLinks, LinksToPagesOfTheHelpFolderAreFollowed) {
    struct Case {
        int Start_Context;
        const char* Link;
        const char* Topic;
    };
    const QString Folder_Url = QUrl::fromLocalFile(Folder_).toString();
    // "./" and "../help/" both resolve back into the folder and are accepted. A query string is
    // ignored. A fragment-only link keeps the page shown, here context-1.html.
    const Case Cases[] = {
        {2, "context-3.html", "context-3.html"},
        {2, "./context-1205.html", "context-1205.html"},
        {2, "context-4.html#defaults", "context-4.html"},
        {2, "context-3.html?q=1", "context-3.html"},
        {2, "../help/uniformity.html#sc", "uniformity.html"},
        {1, "#letter-S", "context-1.html"}, // a place in the page shown
        {3, "help-on-help.html", "help-on-help.html"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Link);
        Viewer_->Show_Context(C.Start_Context);
        Click(QUrl(QString::fromLatin1(C.Link)));
        EXPECT_EQ(Viewer_->Current_Topic(), QString::fromLatin1(C.Topic));
    }
    // Absolute addresses of pages in the folder, as the browser hands on
    // the links it resolved itself.
    for (const QString& Address :
         {Folder_Url + QStringLiteral("/uniformity.html"),
          Folder_Url + QStringLiteral("/data-files.html#grids"),
          Folder_Url + QStringLiteral("/../help/context-3.html"), Folder_ + "/context-4.html"}) {
        SCOPED_TRACE(Address.toStdString());
        Viewer_->Show_Context(2);
        Click(QUrl(Address));
        // The expected topic is the last path segment. For example, Folder_Url +
        // "/../help/context-3.html" gives "context-3.html". The bare path Folder_ +
        // "/context-4.html" has no scheme, yet it is accepted because it lies inside the folder.
        const QString Expected = QUrl(Address).fileName();
        EXPECT_EQ(Viewer_->Current_Topic(), Expected);
    }

    // The history of followed links works as usual.
    Viewer_->Show_Context(2);
    // A followed link goes into the browser's history, so backward returns to the page it came
    // from.
    Click(QUrl(QStringLiteral("context-3.html")));
    ASSERT_TRUE(Viewer_->Browser()->isBackwardAvailable());
    Viewer_->Browser()->backward();
    EXPECT_EQ(Viewer_->Current_Topic(), QStringLiteral("context-2.html"));
}

// A link of the page shown, as the browser lays it out.
struct Shown_Link {
    QString Href;
    int Position; // of its first character in the document
};

// Walks every block and fragment in document order. A link split over several fragments, for
// example by bold text inside it, yields one entry per fragment with the same Href, so callers
// remove duplicates before comparing.
std::vector<Shown_Link> Links_Shown(const QTextBrowser& Browser) {
    std::vector<Shown_Link> Links;
    for (QTextBlock Block = Browser.document()->begin(); Block.isValid(); Block = Block.next()) {
        for (auto It = Block.begin(); !It.atEnd(); ++It) {
            const QTextFragment Fragment = It.fragment();
            if (Fragment.isValid() && Fragment.charFormat().isAnchor() &&
                !Fragment.charFormat().anchorHref().isEmpty()) {
                Links.push_back({Fragment.charFormat().anchorHref(), Fragment.position()});
            }
        }
    }
    return Links;
}

// The targets of the links a page's source holds (its <a href="...">).
QStringList Links_In_Source(const QString& Page_Text) {
    // Only <a> tags are matched, taking the first href in each tag. The results come in source
    // order, the same order that Links_Shown gives, so the two lists can be compared with their
    // order.
    static const QRegularExpression Link(QStringLiteral(R"re(<a\s[^>]*href\s*=\s*"([^"]*)")re"));
    QStringList Targets;
    for (const QRegularExpressionMatch& Match : Link.globalMatch(Page_Text)) {
        Targets << Match.captured(1);
    }
    return Targets;
}

// A left click with the mouse on the character at Position of the page shown.
void Click_Text(QTextBrowser& Browser, int Position) {
    QTextCursor Cursor(Browser.document());
    // Moves the cursor to the character and scrolls it into view, so the point computed below is
    // inside the viewport.
    Cursor.setPosition(Position);
    Browser.setTextCursor(Cursor);
    Browser.ensureCursorVisible();
    const QRect Before = Browser.cursorRect(Cursor);
    Cursor.setPosition(Position + 1);
    const QRect After = Browser.cursorRect(Cursor);
    // If the character's start and end lie on one line, the click goes to the midpoint of the
    // character. For example, left edges at 100 and 108 give x = 104. If the next position wraps
    // to the next line, the click lands 2 pixels right of the character's left edge instead.
    const QPoint At(After.top() == Before.top() ? (Before.left() + After.left()) / 2
                                                : Before.left() + 2,
                    Before.center().y());
    QWidget* const Viewport = Browser.viewport();
    const QPointF Global = Viewport->mapToGlobal(QPointF(At));
    // A press with the left button, then a release with no buttons held. The link is followed on
    // release over the same anchor.
    QMouseEvent Press(QEvent::MouseButtonPress, QPointF(At), Global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(Viewport, &Press);
    QMouseEvent Release(QEvent::MouseButtonRelease, QPointF(At), Global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport, &Release);
}

// Every link of every shipped page, clicked with the mouse as the page
// shows it, opens its target page.
TEST_F(HelpLinks, EveryLinkOfEveryPageOpensItsTarget) {
    QTextBrowser& Browser = *Viewer_->Browser();
    // Shows the contents page first, so the help window is open before pages are loaded straight
    // into the browser.
    Viewer_->Show_Context(Help_Viewer::Contents_Context);
    int Clicked = 0;
    for (const QString& Page : Page_Files()) {
        const QUrl Page_Url = QUrl::fromLocalFile(QDir(Folder_).filePath(Page));
        // Loads each page by its file address in the copy, so relative links resolve against the
        // copied folder.
        Browser.setSource(Page_Url);
        const std::vector<Shown_Link> Links = Links_Shown(Browser);
        QStringList Shown_Targets;
        for (const Shown_Link& Link : Links) {
            Shown_Targets << Link.Href;
        }
        Shown_Targets.removeDuplicates();
        QStringList Source_Targets = Links_In_Source(Read_Text(QDir(Folder_).filePath(Page)));
        Source_Targets.removeDuplicates();
        // Every <a href> of the source must be laid out as a link with the same target, and in the
        // same order.
        EXPECT_EQ(Shown_Targets, Source_Targets) << Page.toStdString();
        for (const Shown_Link& Link : Links) {
            SCOPED_TRACE((Page + QStringLiteral(": ") + Link.Href).toStdString());
            // The page is reloaded before each click, because the previous click has moved to
            // another page.
            Browser.setSource(Page_Url);
            Click_Text(Browser, Link.Position);
            ++Clicked;
            // A fragment-only href resolves to the page itself, so its expected topic is the
            // page's own file name.
            const QUrl Target = Page_Url.resolved(QUrl(Link.Href));
            EXPECT_EQ(Viewer_->Current_Topic(), Target.fileName());
            EXPECT_FALSE(Status().startsWith(QStringLiteral("Not a help topic")))
                << Status().toStdString();
        }
    }
    // Makes sure the loop really clicked links, and did not pass because no links were found.
    EXPECT_GT(Clicked, 100);
}

// Links written on a page that lead out of the help folder are refused when
// clicked, and the page stays.
TEST_F(HelpLinks, ClickedLinksOutOfTheFolderAreRefused) {
    const QString Page = QDir(Folder_).filePath(QStringLiteral("links-out.html"));
    // Writes a page into the copied folder with three links out: up a level, the outside page's
    // file address and the symbolic link. The fourth link stays inside. Each link text is plain,
    // so each link is one fragment and exactly four links are expected.
    const QString Html =
        QStringLiteral("<html><body><p><a href=\"../outside.html\">up and out</a></p>"
                       "<p><a href=\"%1\">file address out</a></p>"
                       "<p><a href=\"escape.html\">symbolic link out</a></p>"
                       "<p><a href=\"context-3.html\">keyboard</a></p></body></html>")
            .arg(QUrl::fromLocalFile(Outside_).toString());
    Write(Page, Html.toUtf8().constData());
    QTextBrowser& Browser = *Viewer_->Browser();
    Viewer_->Show_Context(Help_Viewer::Contents_Context);
    Browser.setSource(QUrl::fromLocalFile(Page));
    const std::vector<Shown_Link> Links = Links_Shown(Browser);
    ASSERT_EQ(Links.size(), 4u);
    for (std::size_t I = 0; I < 3; ++I) {
        SCOPED_TRACE(Links[I].Href.toStdString());
        // Clicks with the mouse, so the browser resolves each link itself before the viewer
        // decides.
        Click_Text(Browser, Links[I].Position);
        EXPECT_EQ(Viewer_->Current_Topic(), QStringLiteral("links-out.html"));
        EXPECT_FALSE(Browser.toPlainText().contains(QStringLiteral("OUTSIDE")));
        EXPECT_TRUE(Status().startsWith(QStringLiteral("Not a help topic")));
    }
    Click_Text(Browser, Links[3].Position);
    EXPECT_EQ(Viewer_->Current_Topic(), QStringLiteral("context-3.html"));
    // The status after the refusals must be empty once a link is followed.
    EXPECT_TRUE(Status().isEmpty()) << "a link followed clears the refusal";
}

TEST_F(HelpLinks, ResourcesLoadOnlyFromTheHelpFolder) {
    Viewer_->Show_Context(2);
    QTextBrowser* const Browser = Viewer_->Browser();
    // Asked through the document, as a page's style sheet or picture is.
    const auto Load = [Browser](const QUrl& Name) {
        return Browser->document()->resource(QTextDocument::StyleSheetResource, Name).toByteArray();
    };
    EXPECT_FALSE(Load(QUrl(QStringLiteral("help.css"))).isEmpty());
    EXPECT_TRUE(Load(QUrl::fromLocalFile(Outside_)).isEmpty());
    EXPECT_TRUE(Load(QUrl(QStringLiteral("../outside.html"))).isEmpty());
    // The symbolic link's name lies in the folder, but it leads outside, so its content must not
    // be returned.
    EXPECT_TRUE(Load(QUrl(QStringLiteral("escape.html"))).isEmpty());
    EXPECT_TRUE(Load(QUrl(QStringLiteral("http://example.com/help.css"))).isEmpty());
}

} // namespace
} // namespace olpra::platform
