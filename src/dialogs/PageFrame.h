#pragma once

class QGridLayout;
class QLabel;
class QPixmap;
class QTextEdit;
class QFont;

// The page frame the tests and the setting, update and repair-work operations share:
// title over the main picture, the step pane with its heading on the left, the results
// pane beside it, three icons under the picture and the Pass/Fail picture. The pages
// differ only in the few settings below, so each base fills this description and lays
// its page out with the one function below, then places its own widgets.
struct PageFrame {
    QGridLayout *grid = nullptr;
    QGridLayout *iconGrid = nullptr;
    QLabel *title = nullptr;
    QLabel *picture = nullptr;
    QLabel *stepsHeading = nullptr;
    QTextEdit *steps = nullptr;
    QLabel *resultsHeading = nullptr;
    QTextEdit *results = nullptr;
    QLabel *icons[3] = {nullptr, nullptr, nullptr};
    const QPixmap *iconPictures[3] = {nullptr, nullptr, nullptr};
    QLabel *result = nullptr;
    const QPixmap *mainPicture = nullptr;
    const QFont *largeFont = nullptr;
    const QFont *smallFont = nullptr;
    int gapColumnWidth = 20;   // column 2
    int resultsWidth = 80;     // fixed width of the results pane
    bool stepsAlignTop = false;
    bool resultsAlignTop = true;
    // The test pages centre the result label in its cell; the operation pages stretch
    // it over the cell and centre the picture inside it.
    bool resultCentredInCell = false;
};

// Places the frame's widgets in its grid (the same cells each time, so a page laid
// out twice holds each widget once). Texts: the title label gets `titleText`, the
// headings `stepsHeadingText` and `resultsHeadingText`.
void layOutPage(const PageFrame &frame, const class QString &titleText, const class QString &stepsHeadingText,
                const class QString &resultsHeadingText);
