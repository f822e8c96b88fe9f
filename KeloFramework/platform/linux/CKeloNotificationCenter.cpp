#include "KeloFramework/platform/linux/CKeloNotificationCenter.h"

TEvent<const CKeloNotificationCenter::SNotification&>& CKeloNotificationCenter::GetSignal()
{
    // Never destroyed, so posting stays safe during static destruction.
    static auto* pSignal = new TEvent<const SNotification&>();
    return *pSignal;
}

void CKeloNotificationCenter::Post(const std::string& strName, const void* pObject)
{
    GetSignal().Fire(SNotification{strName, pObject});
}
