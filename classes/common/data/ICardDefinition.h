#pragma once

#include <cstdint>
#include <string>

// What the records read of a card definition ("CardDefs.json"). The card definition class implements it beside
// its definition base, so that records find it with a cast of the content manager's definition.
class ICardDefinition
{
public:
    virtual ~ICardDefinition() = default;

    virtual int32_t GetCardDefID() const = 0;
    // Playing position: 0 goalkeeper, 1 defender, 2 midfielder, 3 forward.
    virtual int32_t GetType() const = 0;
    // 0 basic, 1 bronze, 2 silver, 3 gold, 4 diamond.
    virtual int32_t GetCategory() const = 0;
    virtual const std::string& GetCountry() const = 0;
    // Skills by index: 0 defence ("skill_1"), 1 control, 2 attack.
    virtual int32_t GetSkill(int nIndex) const = 0;
    virtual int32_t GetMaxSkill(int nIndex) const = 0;
    // Text keys.
    virtual const std::string& GetName() const = 0;
    virtual const std::string& GetSurname() const = 0;
    // Modifier definition IDs; below 1 means none.
    virtual int32_t GetModifier1() const = 0;
    virtual int32_t GetModifier2() const = 0;

    int32_t GetTotalSkill() const { return GetSkill(0) + GetSkill(1) + GetSkill(2); }
};
