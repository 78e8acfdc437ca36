/*
 * Walks the operator through a table of display patterns. StartTest shows the clear picture and
 * the first instruction; after that each ShowStage call takes one table row, shows its picture,
 * sends its command to the mower and appends two lines. The base class decides when a stage is
 * due, and the last stage opens the verdict buttons.
 */
#include "testcases/Test_LCD.h"

#include "comms/ALM_Commands.h"
#include "main/I_Test_Case_Required.h"
#include "testcases/test_cases.h"

#include <QDebug>
#include <QTextEdit>

#include <iterator>

namespace {

// The values index kPictures, so both lists must keep the same order: Chessboard is 3 and picks
// the fourth path.
enum Picture { Clear, BlackBox, WhiteBox, Chessboard, ChessboardInverted, Lines, LinesInverted };

const QStringList kPictures = {QStringLiteral(":/test_images/images/test_lcd.png"),
                               QStringLiteral(":/test_images/images/test_lcd_black_box.png"),
                               QStringLiteral(":/test_images/images/test_lcd_white_box.png"),
                               QStringLiteral(":/test_images/images/test_lcd_chessboard.png"),
                               QStringLiteral(":/test_images/images/test_lcd_chessboard_invert.png"),
                               QStringLiteral(":/test_images/images/test_lcd_lines.png"),
                               QStringLiteral(":/test_images/images/test_lcd_lines_invert.png")};

// The instruction lines are fixed English texts in every language.
struct LcdStage
{
    Picture picture;
    // A pointer to the command that draws the pattern, so that ShowStage needs no switch over the
    // stages.
    int (ALM_Commands::*show)();
    const char *verify;
    const char *next;
};

const LcdStage kStages[] = {
    {BlackBox, &ALM_Commands::ShowLcdBlackBox, "2. Verify screen has a black box.", "3. Press SPACE."},
    {WhiteBox, &ALM_Commands::ShowLcdWhiteBox, "4. Verify screen has a white box.", "5. Press SPACE."},
    {Chessboard, &ALM_Commands::ShowLcdChessboard, "6. Verify screen has a chess board.", "7. Press SPACE."},
    {ChessboardInverted, &ALM_Commands::ShowLcdChessboardInverted, "8. Verify screen has a chess board.",
     "9. Press SPACE."},
    {Lines, &ALM_Commands::ShowLcdLines, "10. Verify screen has lines.", "11. Press SPACE."},
    {LinesInverted, &ALM_Commands::ShowLcdLinesInverted, "12. Verify screen has lines.", "13. Press SPACE."},
    {Clear, &ALM_Commands::ShowLcdClear, "14. Verify screen is clear.", "15. Select PASS or FAIL."},
};

} // namespace

Test_LCD::Test_LCD(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface)
    : Test_SpaceStages(form, commands, test_cases::DefaultRecord(TESTID_LCD), operatorInterface, kPictures)
{
}

void Test_LCD::StartTest()
{
    qDebug() << "Starting: LCD test.";
    Test_Interactive::StartTest();
    StartStages();
    ShowMainPicture(StagePicture(Clear));
    // Cleared, so that a re-run lists its instructions once rather than after the
    // lines of the run before.
    m_stepsPane->clear();
    m_stepsPane->append(QStringLiteral("1. Press SPACE to begin."));
    // Drops keys struck before the instructions were up, so that an old SPACE does not start the
    // first stage.
    m_operator->ClearKeys();
}

int Test_LCD::StageCount() const
{
    return int(std::size(kStages));
}

void Test_LCD::ShowStage(int stage)
{
    const LcdStage &s = kStages[stage];
    ShowMainPicture(StagePicture(s.picture));
    (m_commands->*s.show)();
    m_stepsPane->append(QString::fromLatin1(s.verify));
    m_stepsPane->append(QString::fromLatin1(s.next));
    // True for the last row alone: with seven rows that is stage 6. The operator is asked to judge
    // once all patterns have been shown.
    if (stage + 1 == StageCount())
        EnableVerdictButtons(true);
}
