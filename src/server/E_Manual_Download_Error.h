#pragma once

// Failure codes of Manuals::SigFailedDownload.
enum E_Manual_Download_Error : int {
    MANUAL_ERR_SESSION = 1,     // the SFTP session could not be opened
    MANUAL_ERR_DOWNLOAD = 2,    // the download failed
    MANUAL_ERR_CANCELLED = 3,   // the technician cancelled
    MANUAL_ERR_REMOVE_OLD = 4,  // the old local copy could not be moved out of the way
    MANUAL_ERR_RENAME = 5       // the new file could not be moved into the Help folder
};
