#pragma once
// What the command layer tells its owner (the main frame) and asks it while an operation runs. Called
// on the thread that runs the operation (a job's worker, or the command layer's own worker).

#include <cstdint>
#include <exception>

class CommException;
struct DirEntry;

// Stages announced with OnStage. Stage 12 is both sending a unit name and setting the clock.
enum CommStage : int {
    stageOpening = 0,
    stageCancelling = 1,
    stageConnecting = 2,
    stageDisconnecting = 3,
    stageReadingCatalogue = 4,
    stagePreparingDownload = 5,
    stageReadingFile = 6,
    stageDownloading = 7,
    stageDeletingOne = 8,
    stageDeletingSeveral = 9,
    stageCreatingFolder = 10,
    stageLoadingSetup = 11,
    stageSendingName = 12,  // also setting the clock
    stageSelectingFolder = 16,
    stageClearingSettings = 17,
};

// Progress kinds of OnProgress.
enum CommProgress : int {
    progressTotalItems = 1,
    progressItemsDone = 2,
    progressTotalBytes = 3,
    progressBytesDone = 4,
    progressRate = 5,
};

class IAsyncComm {
public:
    virtual ~IAsyncComm() = default;
    // A queued command ended; `error` is null on success.
    virtual void OnCommandDone(const std::exception* error, const std::uint32_t* kind) = 0;
    virtual void OnProgress(int kind, const std::int64_t* value) = 0;
    virtual bool ConfirmItem(const DirEntry* entry) = 0;
    virtual bool ConfirmKind(const std::int32_t* kind) = 0;
    virtual bool ConfirmStopMeasurement() = 0;
    virtual void OnStage(int stage) = 0;
    virtual void OnEntryFound(const DirEntry* entry) = 0;
    // Connect failed with code 40: true when the owner decided (`tryAgain` says how).
    virtual bool OnConnectError(const CommException& error, bool* tryAgain) = 0;
};
