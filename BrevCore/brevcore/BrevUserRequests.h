#pragma once

#include "BrevCore/brevcore/BrevCoreConfig.h"
#include "BrevCore/brevcore/SRequestInfo.h"

#include <string>

// Request and body builders of the back end's user and session resources. Texts from outside are percent-encoded
// in URLs and escaped in JSON bodies, so ordinary values give the plain texts and no value adds a path step, a
// parameter or a member.

BrevCoreLib::SRequestInfo buildCreateUserRequest(const BrevCoreConfig& config);
BrevCoreLib::SRequestInfo buildGetUserRequest(const BrevCoreConfig& config, const std::string& userId);
BrevCoreLib::SRequestInfo buildChangeUserRequest(const BrevCoreConfig& config, const std::string& userId);
BrevCoreLib::SRequestInfo buildChangeInternalTokenRequest(const BrevCoreConfig& config, const std::string& userId);
BrevCoreLib::SRequestInfo buildGetInternalTokenTwoRequest(const BrevCoreConfig& config, const std::string& userId);
BrevCoreLib::SRequestInfo buildQueryUserByEmailRequest(const BrevCoreConfig& config);
BrevCoreLib::SRequestInfo buildSendEmailTokenRequest(const BrevCoreConfig& config, const std::string& email,
                                                     const std::string& operationType, const std::string& templateName,
                                                     const std::string& language);
BrevCoreLib::SRequestInfo buildUserEmailAuthRequest(const BrevCoreConfig& config, const std::string& userId);
BrevCoreLib::SRequestInfo buildResetPasswordRequest(const BrevCoreConfig& config);

BrevCoreLib::SRequestInfo buildEmailLoginRequest(const BrevCoreConfig& config);
BrevCoreLib::SRequestInfo buildInternalTokenLoginRequest(const BrevCoreConfig& config);
BrevCoreLib::SRequestInfo buildInternalTokenTwoLoginRequest(const BrevCoreConfig& config);
BrevCoreLib::SRequestInfo buildValidateSessionRequest(const BrevCoreConfig& config);

// "userId" is written only when the user id is not empty.
std::string buildCreateUserBody(const BrevCoreConfig& config, const std::string& accessToken,
                                const std::string& userId);
std::string buildInternalTokenBody(const BrevCoreConfig& config, const std::string& userId,
                                   const std::string& accessToken);
std::string buildInternalTokenLoginBody(const BrevCoreConfig& config, const std::string& userId,
                                        const std::string& accessToken);
std::string buildInternalTokenTwoLoginBody(const BrevCoreConfig& config, const std::string& accessToken);
std::string buildEmailLoginBody(const BrevCoreConfig& config, const std::string& email, const std::string& password);
std::string buildQueryUserByEmailBody(const BrevCoreConfig& config, const std::string& email);
std::string buildSetEmailAuthBody(const BrevCoreConfig& config, const std::string& email, const std::string& password,
                                  const std::string& validationCode);
std::string buildChangeEmailAuthBody(const BrevCoreConfig& config, const std::string& email,
                                     const std::string& password, const std::string& newPassword);
std::string buildResetPasswordBody(const BrevCoreConfig& config, const std::string& email,
                                   const std::string& newPassword, const std::string& verificationCode);
