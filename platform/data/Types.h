#pragma once

// Constants of the ADO-style data layer, with the platform's numbers.
namespace data {

// ObjectStateEnum
constexpr long adStateClosed = 0;
constexpr long adStateOpen = 1;

// CursorLocationEnum
constexpr long adUseServer = 2;
constexpr long adUseClient = 3;

// CursorTypeEnum
constexpr long adOpenUnspecified = -1;
constexpr long adOpenForwardOnly = 0;
constexpr long adOpenKeyset = 1;
constexpr long adOpenDynamic = 2;
constexpr long adOpenStatic = 3;

// LockTypeEnum
constexpr long adLockUnspecified = -1;
constexpr long adLockReadOnly = 1;
constexpr long adLockPessimistic = 2;
constexpr long adLockOptimistic = 3;
constexpr long adLockBatchOptimistic = 4;

// CommandTypeEnum
constexpr long adCmdUnspecified = -1;
constexpr long adCmdText = 1;
constexpr long adCmdTable = 2;
constexpr long adCmdUnknown = 8;
constexpr long adCmdTableDirect = 512;

// FilterGroupEnum
constexpr long adFilterNone = 0;
constexpr long adFilterPendingRecords = 1;
constexpr long adFilterAffectedRecords = 2;
constexpr long adFilterFetchedRecords = 3;
constexpr long adFilterConflictingRecords = 5;

// SearchDirectionEnum
constexpr long adSearchForward = 1;
constexpr long adSearchBackward = -1;

// BookmarkEnum
constexpr long adBookmarkCurrent = 0;
constexpr long adBookmarkFirst = 1;
constexpr long adBookmarkLast = 2;

// PositionEnum
constexpr long adPosUnknown = -1;
constexpr long adPosBOF = -2;
constexpr long adPosEOF = -3;

// EditModeEnum
constexpr long adEditNone = 0;
constexpr long adEditInProgress = 1;
constexpr long adEditAdd = 2;
constexpr long adEditDelete = 4;

// AffectEnum
constexpr long adAffectCurrent = 1;
constexpr long adAffectGroup = 2;
constexpr long adAffectAll = 3;
constexpr long adAffectAllChapters = 4;

// ResyncEnum
constexpr long adResyncUnderlyingValues = 1;
constexpr long adResyncAllValues = 2;

// SeekEnum
constexpr long adSeekFirstEQ = 1;
constexpr long adSeekLastEQ = 2;
constexpr long adSeekAfterEQ = 4;
constexpr long adSeekAfter = 8;
constexpr long adSeekBeforeEQ = 16;
constexpr long adSeekBefore = 32;

// EventReasonEnum (the ones this layer raises)
constexpr long adRsnAddNew = 1;
constexpr long adRsnDelete = 2;
constexpr long adRsnUpdate = 3;

// EventStatusEnum
constexpr long adStatusOK = 1;
constexpr long adStatusCancel = 4;
constexpr long adStatusUnwantedEvent = 5;

// DataTypeEnum (the types the schema declares)
constexpr long adEmpty = 0;
constexpr long adSmallInt = 2;
constexpr long adInteger = 3;
constexpr long adSingle = 4;
constexpr long adDouble = 5;
constexpr long adDate = 7;
constexpr long adBoolean = 11;
constexpr long adVariant = 12;
constexpr long adVarWChar = 202;
constexpr long adLongVarWChar = 203;
constexpr long adLongVarBinary = 205;

// Error numbers callers test for.
namespace dataerr {
constexpr long BofOrEof = 3021;                  // no current record
constexpr long ArgumentsWrong = 3001;            // bad arguments, bad criteria
constexpr long ItemNotFound = 3265;              // no field, command or recordset of that name
constexpr long NotSupported = 3251;              // e.g. update of a read-only recordset
constexpr long NotAllowed = 3219;                // operation not allowed in this context
constexpr long ObjectClosed = 3704;              // object is closed
constexpr long ObjectOpen = 3705;                // object is open
constexpr long ProviderNotFound = 3706;
constexpr long DataTooLong = 3163;               // value does not fit its column
constexpr long DataStoreError = -2147217900;     // any other error reported by the database engine
constexpr long NoTransaction = 3246;
constexpr long Cancelled = 3712;                 // an event handler cancelled the operation
constexpr long RowNotFound = -2147217864;        // row cannot be located for updating
constexpr long RowDeletedOrChanged = -2147217885;// key value changed or deleted at the data store
constexpr long NotADatabase = 3343;              // unrecognised database format
constexpr long FileNotFound = 3024;              // no such database file
constexpr long TableMissing = 3078;              // a required table is missing
constexpr long DatabaseLocked = 3260;            // the file is locked by another program
}  // namespace dataerr

}  // namespace data
