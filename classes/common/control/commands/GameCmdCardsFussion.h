#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <vector>

class CCardData;
class CCardDef;

// Combines copies of cards into one new card for a coin price fixed at creation; the new card is drawn among the
// definitions whose total skill lies in a drawn window around the sources' average.
class CGameCmdCardsFussion : public CGameCommand
{
public:
    struct SGCCFInitInfo : public CGameCommand::TInitInfoBase
    {
        // One entry per copy used.
        std::vector<int32_t> cardDataIDs;
    };

    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
        CCardData* newCard = nullptr;
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused without cards, for a card that is not the player's or listed more often than its copies, and when
    // the coins do not cover the price.
    int CanExecute() override;
    // Picks the new card before anything is taken; without any candidate the command fails and takes nothing.
    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

    int32_t GetPrice() const { return m_nPrice; }
    int32_t GetAverageSkill() const { return m_nAverageSkill; }
    const std::vector<int32_t>& GetCardDataIDs() const { return m_cardDataIDs; }

private:
    std::vector<const CCardDef*> FindCandidates() const;
    const CCardDef* PickCard() const;

    std::vector<int32_t> m_cardDataIDs;
    std::vector<CCardData*> m_cards;
    std::vector<int32_t> m_sourceDefIDs;
    int32_t m_nAverageSkill = 0;
    int32_t m_nAverageCategory = 0;
    int32_t m_nPrice = 0;
    bool m_bAllFound = false;
    TCmdResult m_result;
};
