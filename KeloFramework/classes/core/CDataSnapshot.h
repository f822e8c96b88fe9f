#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

struct cJSON;
class IStorableObject;

// Stored items of persistent objects: one JSON object per storage key, written with the data version and the
// object's type code. Objects read and write their properties through the item handlers, which hide the JSON
// library. Data errors raise CKeloException and the operation goes on with a neutral result.
class CDataSnapshot
{
public:
    class CObjectItemHandler;
    class CArrayItemHandler;

    // An object and one of its member functions, called with the given arguments.
    template <typename Result, typename... Args> class TMemberCall
    {
    public:
        TMemberCall() = default;
        template <typename Object, typename Method>
        TMemberCall(Object* pObject, Method method)
            : m_pObject(pObject),
              m_fnCall([pObject, method](Args... args) { return (pObject->*method)(std::forward<Args>(args)...); })
        {
        }

        Result operator()(Args... args) const { return m_fnCall(std::forward<Args>(args)...); }
        bool IsSet() const { return static_cast<bool>(m_fnCall); }
        void* GetObject() const { return m_pObject; }

    private:
        void* m_pObject = nullptr;
        std::function<Result(Args...)> m_fnCall;
    };

    // Makes a new object of the given type (the caller owns it), or returns null.
    using ObjectFactoryDelegate = TMemberCall<IStorableObject*, int>;
    // Brings an item stored with the given data version up to the current layout; true when it did.
    using DataFixDelegate = TMemberCall<bool, int, CObjectItemHandler&>;

    // A view of one JSON node. Handlers are small values; only a handler made from an object owns its node.
    class CDataItemHandler
    {
    public:
        CDataItemHandler() = default;
        // A view of a node of a tree that the caller keeps.
        explicit CDataItemHandler(cJSON* pJSON, CDataSnapshot* pSnapshot = nullptr)
            : m_pJSON(pJSON), m_pSnapshot(pSnapshot)
        {
        }
        // Copies never own; moves take the ownership along.
        CDataItemHandler(const CDataItemHandler& other);
        CDataItemHandler(CDataItemHandler&& other) noexcept;
        CDataItemHandler& operator=(const CDataItemHandler& other);
        CDataItemHandler& operator=(CDataItemHandler&& other) noexcept;
        virtual ~CDataItemHandler();

        // Handlers over the same node; wrong node types raise code 1 and give an empty handler.
        CObjectItemHandler GetValueObject() const;
        CArrayItemHandler GetValueArray() const;
        // Precondition: the node is a number.
        int GetValueInt() const;
        // The named member (empty when absent). Precondition: the node is an object.
        CDataItemHandler operator[](const char* szName) const;
        // Detaches and deletes the named member, if any. Precondition: the node is an object.
        void DeleteProperty(const char* szName);
        // Replaces the string with the text of the node (empty for an empty handler).
        void ToString(std::string& strOut, bool bFormatted) const;

        const char* GetKey() const { return m_pszKey; }
        cJSON* GetJSON() const { return m_pJSON; }
        bool HasJSON() const { return m_pJSON != nullptr; }
        CDataSnapshot* GetSnapshot() const { return m_pSnapshot; }

    protected:
        CDataItemHandler(const char* pszKey, cJSON* pJSON, CDataSnapshot* pSnapshot, bool bOwnsJSON)
            : m_pszKey(pszKey), m_pJSON(pJSON), m_pSnapshot(pSnapshot), m_bOwnsJSON(bOwnsJSON)
        {
        }

        // The place text of every code-0 raise names the operation that found no node.
        bool CheckJSON(const char* szWhere) const;
        void Assign(const CDataItemHandler& other, bool bOwnsJSON);

        const char* m_pszKey = nullptr;
        cJSON* m_pJSON = nullptr;
        CDataSnapshot* m_pSnapshot = nullptr;
        bool m_bOwnsJSON = false;
    };

    // A JSON object: typed properties, inner containers and inner objects.
    class CObjectItemHandler : public CDataItemHandler
    {
    public:
        CObjectItemHandler() = default;
        // A view of an object node of a tree the caller keeps; empty when the node is not an object.
        explicit CObjectItemHandler(cJSON* pJSON, CDataSnapshot* pSnapshot = nullptr);
        // Owns a new JSON object filled by the object's SaveToSnapshot (no "VERSION_DATA", no "OBJTYPE").
        explicit CObjectItemHandler(const IStorableObject& object);

        bool SaveProperty(const char* szName, bool bValue);
        bool SaveProperty(const char* szName, int nValue);
        bool SaveProperty(const char* szName, unsigned int uValue);
        bool SaveProperty(const char* szName, float fValue);
        bool SaveProperty(const char* szName, double fValue);
        bool SaveProperty(const char* szName, const char* szValue);
        bool SaveProperty(const char* szName, const IStorableObject* pObject);
        bool SaveProperty(const char* szName, const IStorableObject& object);

        // Change an existing member of the same JSON type (an int changes only the integer value of a number, a
        // float only its floating value); a member of another type is left alone (false); an absent one is added.
        bool EditProperty(const char* szName, bool bValue);
        bool EditProperty(const char* szName, int nValue);
        bool EditProperty(const char* szName, float fValue);
        bool EditProperty(const char* szName, const char* szValue);

        // Tolerant reads: an absent member gives the default; see the snapshot's tests for the coercions.
        bool LoadProperty(const char* szName, bool& bOut, bool bDefault) const;
        bool LoadProperty(const char* szName, int& nOut, int nDefault) const;
        bool LoadProperty(const char* szName, unsigned int& uOut, unsigned int uDefault) const;
        bool LoadProperty(const char* szName, float& fOut, float fDefault) const;
        bool LoadProperty(const char* szName, double& fOut, double fDefault) const;
        bool LoadProperty(const char* szName, std::string& strOut, const char* szDefault) const;
        bool LoadProperty(const char* szName, IStorableObject* pObject) const;
        bool LoadProperty(const char* szName, IStorableObject& object) const;

        // The tree takes over a given node; without one a new empty container is added.
        CArrayItemHandler SaveInnerArray(const char* szName, cJSON* pJSON = nullptr);
        CObjectItemHandler SaveInnerObject(const char* szName, cJSON* pJSON = nullptr, int nObjType = -1);
        CArrayItemHandler LoadInnerArray(const char* szName) const;
        CObjectItemHandler LoadInnerObject(const char* szName) const;
        // The member when it is an object, else a new object added as SaveInnerObject would.
        CObjectItemHandler EditInnerObject(const char* szName, int nObjType);

        // "OBJTYPE", or -1 when there is none.
        int GetObjType() const;

    private:
        friend class CDataSnapshot;
        friend class CDataItemHandler;
        friend class CArrayItemHandler;
        // A view of the node whatever its type.
        CObjectItemHandler(const char* pszKey, cJSON* pJSON, CDataSnapshot* pSnapshot)
            : CDataItemHandler(pszKey, pJSON, pSnapshot, false)
        {
        }

        cJSON* Member(const char* szName) const;
        bool AddMember(const char* szName, cJSON* pNode);
        // A member of another type is read leniently and logged; a number out of the value's range keeps the
        // default and is logged.
        template <typename Value, typename Refuse, typename Read>
        bool LoadMember(const char* szName, Value& out, const Value& def, Refuse fnRefusal, Read read) const;
        template <typename Value, typename Edit>
        bool EditMember(const char* szName, Value value, bool (*fnHasType)(const cJSON*), Edit edit);
    };

    // A JSON array: typed elements appended at the end and read by index (from zero).
    class CArrayItemHandler : public CDataItemHandler
    {
    public:
        CArrayItemHandler() = default;
        // A view of an array node of a tree the caller keeps; empty when the node is not an array.
        explicit CArrayItemHandler(cJSON* pJSON, CDataSnapshot* pSnapshot = nullptr);

        bool SaveElement(bool bValue);
        bool SaveElement(int nValue);
        bool SaveElement(float fValue);
        bool SaveElement(const char* szValue);
        bool SaveElement(const IStorableObject* pObject);
        bool SaveElement(const IStorableObject& object);

        // An absent element gives the default; a mistyped one raises code 2 and returns false.
        bool LoadElement(int nIndex, bool& bOut, bool bDefault) const;
        bool LoadElement(int nIndex, int& nOut, int nDefault) const;
        bool LoadElement(int nIndex, float& fOut, float fDefault) const;
        bool LoadElement(int nIndex, std::string& strOut, const char* szDefault) const;
        bool LoadElement(int nIndex, IStorableObject& object) const;

        CArrayItemHandler SaveInnerArray(cJSON* pJSON = nullptr);
        CObjectItemHandler SaveInnerObject(cJSON* pJSON = nullptr, int nObjType = -1);
        CArrayItemHandler LoadInnerArray(int nIndex) const;
        CObjectItemHandler LoadInnerObject(int nIndex) const;

        int Length() const;

        // A new object of the element's "OBJTYPE" from the object factory, loaded from the element; null when the
        // element is not an object or the factory makes none. The caller owns the object.
        IStorableObject* CreateElementObject(int nIndex) const;

    private:
        friend class CDataSnapshot;
        friend class CDataItemHandler;
        friend class CObjectItemHandler;
        // A view of the node whatever its type.
        CArrayItemHandler(const char* pszKey, cJSON* pJSON, CDataSnapshot* pSnapshot)
            : CDataItemHandler(pszKey, pJSON, pSnapshot, false)
        {
        }

        cJSON* Element(int nIndex) const;
        bool Append(cJSON* pNode);

        // The last element found, so that reading the elements in order takes linear time. Elements are only ever
        // appended through handlers; removing one with cJSON calls needs a new handler.
        mutable cJSON* m_pCursor = nullptr;
        mutable int m_nCursor = 0;
        template <typename Value, typename Read>
        bool ReadScalar(int nIndex, Value& out, Value def, bool (*fnAccepts)(const cJSON*), Read read) const;
    };

    // An item of the snapshot: it owns its tree and remembers the data version and the type it was stored with
    // (-1 when unknown: only text items read them from "VERSION_DATA" and "OBJTYPE").
    class CStoredItem : public CDataItemHandler
    {
    public:
        CStoredItem(const char* pszKey, cJSON* pJSON, CDataSnapshot* pSnapshot, int nDataVersion, int nObjType)
            : CDataItemHandler(pszKey, pJSON, pSnapshot, false), m_nDataVersion(nDataVersion), m_nObjType(nObjType)
        {
        }
        CStoredItem(const CStoredItem&) = delete;
        CStoredItem& operator=(const CStoredItem&) = delete;
        ~CStoredItem() override;

        int GetDataVersion() const { return m_nDataVersion; }
        int GetStoredObjType() const { return m_nObjType; }

    private:
        friend class CDataSnapshot;
        int m_nDataVersion;
        int m_nObjType;
    };

    CDataSnapshot() = default;
    CDataSnapshot(const CDataSnapshot&) = delete;
    CDataSnapshot& operator=(const CDataSnapshot&) = delete;
    ~CDataSnapshot();

    // Stores the node (the snapshot takes it over, also on failure) as the item of the key, replacing any item.
    [[nodiscard]] bool SetStorageItem(const char* szKey, cJSON* pJSON);
    // Stores the object's JSON under its own key: its properties, "VERSION_DATA", then "OBJTYPE" unless -1.
    [[nodiscard]] bool SetStorageItem(const IStorableObject* pObject);
    // Stores the parsed text, remembering its "VERSION_DATA" and "OBJTYPE". Text that is not a JSON object, or
    // whose "VERSION_DATA" or "OBJTYPE" is not a number, is refused and the snapshot is left as it was.
    [[nodiscard]] bool SetStorageItem(const char* szKey, const std::string& strText);
    // A new item holding "VERSION_DATA" and, unless the type is -1, "OBJTYPE", for further writing.
    CObjectItemHandler CreateStorageItem(const char* szKey, int nObjType);
    // The item of the key, or null.
    CStoredItem* GetStorageItem(const char* szKey);
    // Loads the object from the item under its key, fixing old data first; false (and code -1 raised) when there
    // is no item, the data cannot be fixed, the stored type is not the object's, or the object refuses it.
    [[nodiscard]] bool LoadKeyObject(IStorableObject* pObject, const char* szOwner);
    void Clear();

    // How many members LoadProperty refused for their type or range since the process started (a reader of a file
    // compares it before and after, to name the file in its own log line).
    static int GetRefusedValueCount() { return ms_nRefusedValues; }

    static void SetDataVersion(int nDataVersion) { ms_nDataVersion = nDataVersion; }
    static int GetDataVersion() { return ms_nDataVersion; }
    static void SetObjectFactory(const ObjectFactoryDelegate& factory);
    static IStorableObject* CreateObject(int nObjType);
    // One fix per object type (a second registration is a programming error).
    static void RegisterDataFix(int nObjType, const DataFixDelegate& fix);
    static void ClearDataFixes();

private:
    // Builds a JSON object from the object: "OBJTYPE" first when bTypeFirst, then the object's properties.
    static cJSON* SaveObject(const IStorableObject& object, const char* pszKey, CDataSnapshot* pSnapshot,
                             bool bTypeFirst, bool& bSaved);
    // Replaces the item of the key with the node; a null key raises code 1 and the node is deleted.
    CStoredItem* StoreNode(const char* szKey, cJSON* pJSON, int nDataVersion, int nObjType);

    std::map<std::string, CStoredItem, std::less<>> m_items;

    static int ms_nDataVersion;
    static int ms_nRefusedValues;
    static ObjectFactoryDelegate ms_objectFactory;
    static std::map<int, DataFixDelegate> ms_dataFixMap;
};
