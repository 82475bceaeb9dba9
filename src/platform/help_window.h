// The program's help: static HTML topics in a folder beside the program,
// shown in a top-level window of our own built on QTextBrowser.
//
// A help context number maps to the file "context-<number>.html" of the help
// folder; context 2 is the contents page.  The window shows pages of the help
// folder only: it follows every link that leads to an HTML page inside the
// folder, however the link is written, and nothing else, and loads no
// resource (style sheet, picture) from outside it.
#pragma once

#include <QString>

#include <memory>

class QAction;
class QMainWindow;
class QTextBrowser;
class QUrl;

namespace olpra::platform {

class Help_Viewer {
public:
    // The context number of the contents page, also shown for a context that
    // has no topic.
    static constexpr int Contents_Context = 2;

    // Help_Folder: the folder that holds the topics.  The window is created
    // when it is first needed.
    explicit Help_Viewer(QString Help_Folder);
    ~Help_Viewer();
    Help_Viewer(const Help_Viewer&) = delete;
    Help_Viewer& operator=(const Help_Viewer&) = delete;

    // The file name of the topic of a context number: "context-4.html".
    static QString Topic_File(int Context);
    // The file name of the page that explains the help window.
    static QString Help_On_Help_File();

    const QString& Help_Folder() const { return Folder_; }

    // Opens the window, or raises it, at the topic of Context; a context
    // without a topic file shows the contents page.
    void Show_Context(int Context);
    // Opens the window at the page that explains the help window.
    void Show_Help_On_Help();
    // A pop-up topic: shown in the help window like any other topic.
    void Show_Popup(int Context);
    // Closes the window (the program quits, or the user is done with help).
    void Quit();

    bool Is_Open() const;
    // The file name of the topic shown ("context-4.html"), or empty when no
    // topic is shown.
    QString Current_Topic() const;

    // The browser of the window, created if need be (for tests).
    QTextBrowser* Browser();

private:
    void Ensure_Window();
    // Shows the topic file File_Name, or the contents page when it does not
    // exist, and brings the window to the front.
    void Show_Topic(const QString& File_Name);
    void Open_Link(const QUrl& Link);
    void Show_Missing_Help();

    QString Folder_;
    std::unique_ptr<QMainWindow> Window_;
    QTextBrowser* Browser_ = nullptr;
};

} // namespace olpra::platform
