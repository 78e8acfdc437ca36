/*
 * Carries an OperationRecord into a page operation in two stages: the constructor copies the
 * English texts and loads the pictures, and ApplyRecord later replaces both and translates the
 * texts.
 */
#include "operations/Operation_Record_Page.h"

Operation_Record_Page::Operation_Record_Page(Ui::MainWindow *form, ALM_Commands *commands,
                                             const OperationRecord &record, I_Test_Case_Required *operatorInterface)
    : Operation_Page_Base(form, commands, operatorInterface),
      m_title(record.title),
      m_picturePath(record.picture),
      m_steps(record.steps),
      m_iconPaths{record.icon1, record.icon2, record.icon3},
      m_stepPictures(record.stepPictures)
{
    // Nothing is translated yet, and m_reportName stays empty until a record is applied.
    loadPictures(m_picturePath, m_iconPaths[0], m_iconPaths[1], m_iconPaths[2]);
}

Operation_Record_Page::~Operation_Record_Page() = default;

void Operation_Record_Page::ApplyRecord(const OperationRecord *record)
{
    takeOverRecord(record);
}

void Operation_Record_Page::ShowTitle()
{
    showStatus(m_title);
}

void Operation_Record_Page::Step() {}

void Operation_Record_Page::Finish() {}

void Operation_Record_Page::takeOverRecord(const OperationRecord *record)
{
    if (!record)
        return;
    m_title = record->title;
    m_picturePath = record->picture;
    m_steps = record->steps;
    m_iconPaths[0] = record->icon1;
    m_iconPaths[1] = record->icon2;
    m_iconPaths[2] = record->icon3;
    m_stepPictures = record->stepPictures;
    loadPictures(m_picturePath, m_iconPaths[0], m_iconPaths[1], m_iconPaths[2]);
    // Must come before translateTexts, which overwrites m_title in place; in the other order the
    // report would carry the name in the current language.
    m_reportName = m_title;
    translateTexts(m_title, m_steps);
}
