#pragma once

#include "classes/common/IFaceGenerator.h"
#include "classes/common/data/CUnknownIdLog.h"

#include <map>
#include <string>

class CFacePart;
class CResource;

// Builds player portraits from face strings ("eyes-face-hair-beard-eyebrows[-prop...]", part numbers) out of the
// layered part sprites of the face sheet, whose frame names ("kind_number_x-y.png") make the catalogue. Once
// initialised it answers the game's face requests.
class CFaceGenerationMgr : public IFaceGenerator
{
public:
    static constexpr const char* kSheet = "GUI/faces1.plist";

    CFaceGenerationMgr() = default;
    ~CFaceGenerationMgr() override;
    CFaceGenerationMgr(const CFaceGenerationMgr&) = delete;
    CFaceGenerationMgr& operator=(const CFaceGenerationMgr&) = delete;

    // The generator the owner registered; a process-wide one (never initialised) until then.
    static CFaceGenerationMgr& Get();
    static void SetInstance(CFaceGenerationMgr* pInstance);

    // Loads the sheet (kept loaded for good), reads its parts and starts answering face requests.
    bool Init();
    void Clear();
    void LoadSheet();
    void ParseSheet(const std::string& strSheet);

    CFacePart* FindPart(int nLayer, int nNumber) const;
    // "file:" and a bare image name of the resolution folder: that image; anything else is composed.
    sg2d::SGNode* CreateFaceSprite(const std::string& strFace) override;
    // The parts layered bottom to top (autoreleased node at anchor (0, 0)); null when a part is missing (logged once
    // per missing part until Clear).
    sg2d::SGNode* ComposeFace(const std::string& strFace);

    bool IsInitialised() const { return m_bInitialised; }

private:
    bool AddPart(const std::string& strFrame);
    sg2d::SGNode* ImageFace(const std::string& strName);

    bool m_bInitialised = false;
    CResource* m_pSheet = nullptr;
    std::map<int, std::map<int, CFacePart*>> m_parts;
    CUnknownIdLog m_unknownParts{"CFaceGenerationMgr::ComposeFace()", "face part"};
    static CFaceGenerationMgr* ms_pInstance;
};
