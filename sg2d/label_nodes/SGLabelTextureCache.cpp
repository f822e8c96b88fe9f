/*
 * Finds text textures by key through a hash index whose values point into a list ordered by last
 * use. A lookup moves its entry to the front, an addition goes in at the front, and trimming works
 * from the back. Each entry owns one retain on its texture and erase gives it up, so list, index
 * and retain count have to change together.
 */
#include "sg2d/label_nodes/SGLabelTextureCache.h"

#include "sg2d/label_nodes/SGLabelPage.h"
#include "sg2d/label_nodes/SGLabelPageTexture.h"
#include "sg2d/textures/SGPixelConversion.h"
#include "sg2d/textures/SGTexture2D.h"

#include <functional>

namespace sg2d
{
namespace
{
SGLabelTextureCache* s_pSharedCache = nullptr;

void Combine(size_t& seed, size_t value)
{
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

size_t BytesOf(SGTexture2D* pTexture)
{
    // A page texture reports its own byte count. For the others it is width times height times
    // pixel size: 256 by 64 at 2 bytes makes 32768.
    if (const auto* pOnPage = dynamic_cast<const SGLabelPageTexture*>(pTexture))
        return pOnPage->getBytes();
    return static_cast<size_t>(pTexture->getPixelsWide()) * pTexture->getPixelsHigh() *
           sgBytesPerPixel(pTexture->getPixelFormat());
}

// Held only by the cache.
bool IsIdle(SGTexture2D* pTexture)
{
    // The single count is the cache's own retain. A texture kept under two keys has two and is not
    // idle.
    return pTexture->retainCount() == 1;
}
} // namespace

bool SGLabelTextureCache::Key::operator==(const Key& other) const
{
    return text == other.text && fontName == other.fontName && fontSize == other.fontSize &&
           boxWidth == other.boxWidth && boxHeight == other.boxHeight && hAlignment == other.hAlignment &&
           vAlignment == other.vAlignment && truncate == other.truncate;
}

size_t SGLabelTextureCache::KeyHash::operator()(const Key& key) const
{
    size_t seed = std::hash<std::string>()(key.text);
    Combine(seed, std::hash<std::string>()(key.fontName));
    for (float value : {key.fontSize, key.boxWidth, key.boxHeight})
        Combine(seed, std::hash<float>()(value));
    Combine(seed, static_cast<size_t>(key.hAlignment * 3 + key.vAlignment) * 2 + (key.truncate ? 1 : 0));
    return seed;
}

SGLabelTextureCache* SGLabelTextureCache::sharedCache()
{
    if (s_pSharedCache == nullptr)
        s_pSharedCache = new SGLabelTextureCache();
    return s_pSharedCache;
}

void SGLabelTextureCache::purgeSharedCache()
{
    delete s_pSharedCache;
    s_pSharedCache = nullptr;
    SGLabelPage::purgePages();
}

SGLabelTextureCache::~SGLabelTextureCache()
{
    removeAllTextures();
}

SGTexture2D* SGLabelTextureCache::textureForKey(const Key& key)
{
    auto found = m_index.find(key);
    if (found == m_index.end())
        return nullptr;
    // Splicing relinks the node without copying it, so the iterator stored in the index stays
    // valid.
    m_entries.splice(m_entries.begin(), m_entries, found->second);
    return found->second->pTexture;
}

void SGLabelTextureCache::addTexture(const Key& key, SGTexture2D* pTexture)
{
    if (pTexture == nullptr)
        return;
    // Retained before the old entry goes: if the key already held this same texture, the release
    // in erase could otherwise destroy it.
    pTexture->retain();
    auto found = m_index.find(key);
    if (found != m_index.end())
        erase(found->second);
    m_entries.push_front(Entry{key, pTexture});
    m_index.emplace(key, m_entries.begin());
    trimToBudget();
}

void SGLabelTextureCache::removeAllTextures()
{
    while (!m_entries.empty())
        erase(m_entries.begin());
}

size_t SGLabelTextureCache::getIdleBytes() const
{
    size_t uBytes = 0;
    for (const Entry& entry : m_entries)
        uBytes += IsIdle(entry.pTexture) ? BytesOf(entry.pTexture) : 0;
    return uBytes;
}

void SGLabelTextureCache::trimToBudget()
{
    // This limit applies even to textures that labels still hold; they lose only the cache's
    // retain.
    while (m_entries.size() > kEntryLimit)
        erase(std::prev(m_entries.end()));
    // The most recent entry stays: it is the one just added or just asked for.
    size_t uIdle = getIdleBytes();
    for (auto it = m_entries.end(); uIdle > kIdleByteLimit && !m_entries.empty() && std::prev(it) != m_entries.begin();)
    {
        --it;
        if (!IsIdle(it->pTexture))
            continue;
        uIdle -= BytesOf(it->pTexture);
        auto older = std::next(it);
        erase(it);
        // Back on the older neighbour, the next decrement lands on the entry just newer than the
        // erased one.
        it = older;
    }
}

void SGLabelTextureCache::erase(EntryList::iterator it)
{
    // The key lives in the list node, so the index entry must go before the node does.
    m_index.erase(it->key);
    it->pTexture->release();
    m_entries.erase(it);
}
} // namespace sg2d
