#pragma once

// Codes shared by the server interface and its back ends.
namespace KeloServer
{
// The HTTP statuses the client reads; an operation the back end refused carries its status as its error.
enum EHttpStatus
{
    HTTP_OK = 200,
    HTTP_CREATED = 201,
    HTTP_NO_CONTENT = 204,
    HTTP_BAD_REQUEST = 400,
    HTTP_UNAUTHORIZED = 401,
    HTTP_FORBIDDEN = 403,
    HTTP_NOT_FOUND = 404,
    HTTP_CONFLICT = 409,
    HTTP_SERVER_ERROR = 500,
    HTTP_UNAVAILABLE = 503,
};

// SStartupInfo::serverType and GetServerType.
enum EServerType
{
    SERVER_TYPE_NONE = 0,
    SERVER_TYPE_REST = 1,
    SERVER_TYPE_OFFLINE = 3,
};

// The status of a queued operation: waiting, handed to the back end, answered by it.
enum EOperationStatus
{
    OPERATION_QUEUED = 0,
    OPERATION_SENT = 1,
    OPERATION_ANSWERED = 2,
};

// SStoreOperation::nType.
enum EStoreOperationType
{
    STORE_GET_ENTITY = 0,
    STORE_CHANGE_ENTITY = 1,
    STORE_CREATE_ENTITY = 2,
    STORE_DELETE_ENTITY = 3,
    STORE_DELETE_ENTITY_BUNCH = 4,
    STORE_SET_PERMISSIONS = 5,
    STORE_FIND_ENTITIES = 6,
    STORE_COUNT_ENTITIES = 7,
    STORE_BEGIN_BATCH = 8,
    STORE_COMMIT_BATCH = 9,
    STORE_GET_FILE = 10,
};

// SUserOperation::nType.
enum EUserOperationType
{
    USER_LOGIN = 0,
    USER_VALIDATE_SESSION_TOKEN = 1,
    USER_GET_INFO = 2,
    USER_GET_INFO_BY_EMAIL = 3,
    USER_GET_INFO_BY_FULL_NAME = 4,
    USER_GET_INTERNAL_TOKEN = 5,
    USER_SEND_VALIDATION_CODE = 6,
    USER_SET_EMAIL_AUTH = 7,
    USER_CHANGE_EMAIL_AUTH = 8,
    USER_RESET_PASSWORD = 9,
    USER_CHANGE = 10,
    USER_CREATE = 11,
    USER_CHANGE_INTERNAL_TOKEN = 12,
};

// SMessageOperation::nType: the only kind of message sent.
const int MESSAGE_SOCIAL_NOTIFICATION = 2;

// SLoginInfo::nLoginResult.
enum ELoginResult
{
    LOGIN_OK = 1,
    LOGIN_NOT_JSON = 2,
    LOGIN_USER_NOT_FOUND = 3,
    LOGIN_UNAUTHORIZED = 4,
};

// Validation-code kinds of SendValidationCodeToEmail.
enum EValidationCodeKind
{
    VALIDATION_REGISTER_EMAIL = 0,
    VALIDATION_RESET_PASSWORD = 1,
    VALIDATION_CHANGE_EMAIL = 2,
};

// The error of an operation that failed without an answer of the back end (refused while busy, never answered,
// failed at shutdown or when the flush deadline passed).
const int ERROR_NO_ANSWER = -1;
} // namespace KeloServer
