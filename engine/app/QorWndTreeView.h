#pragma once
// A hierarchy of captioned rows inside a scroll view: each row has an icon, a caption and an
// expand arrow, and is indented by its depth. The tree keeps an unseen root item at the top;
// expanding and collapsing an item shows or hides its descendants and moves the rows after it.
#include "engine/app/QorWnd.h"
#include "engine/app/QorWndButton.h"
#include "engine/app/QorWndSprite.h"
#include "engine/app/QorWndText.h"
#include "engine/core/QorObjParams.h"
#include "engine/core/QorTNamedNode.h"

#include <cstdint>

class QorSceneGraph;
class QorWndScrollView;

class QorWndTreeView : public QorWnd {
public:
    class QorItem;
    class QorWndExpandButton;
    static constexpr float kIndent = 30.0f;

    explicit QorWndTreeView(QorWnd* parent);
    ~QorWndTreeView() override;

    // A new row as the last child of parent (the root item when null), laid out with the rows
    // after it.
    QorItem* addItem(QorItem* parent, const QorVariant& caption, const QorVariant& name);
    // The rows an item takes with what it shows of its descendants; 0 while it is hidden under
    // a collapsed ancestor.
    float subtreeHeight(QorItem* item) const;
    // Places the item and every item after it in pre-order.
    void layoutFrom(QorItem* item);
    void setExpanded(QorItem* item, bool expanded);
    QorItem* getRootItem() const { return rootItem.get(); }

    // The one item without a tree that lives from start-up to teardown.
    static void createGlobalItem();
    static void releaseGlobalItem();
    static QorItem* globalItem();

    QorWndScrollView* scrollView = nullptr;
    QorTSharedPointer<QorItem> rootItem;
    float contentWidth = 0.0f;
    float contentHeight = 0.0f;
    float indent = kIndent;
};

// What onItemExpanded tells.
struct QorWndItemExpansion {
    QorWndTreeView::QorItem* item = nullptr;
    bool expanded = false;
};

class QorWndTreeView::QorItem : public QorObjParams, public QorTNamedNode<QorWndTreeView::QorItem> {
public:
    using SPtr = QorTSharedPointer<QorItem>;

    // Without a tree the item has its sprites but no expand button.
    QorItem(QorWndTreeView* tree, const QorVariant& caption, const QorVariant& name);
    ~QorItem() override;

    // {width, height} of the row.
    virtual void getSize(float out[2]);
    virtual void updateLook();
    // Background and icon into the first layer, the caption into the second.
    virtual void attachSprites(QorSceneGraph* graph, int32_t firstLayer, int32_t secondLayer);
    virtual void clearText();
    virtual void detachSprites();
    float rowHeight();
    // Ancestors counted up to the top: the root item has depth 0.
    int32_t depth() const;

    QorWndExpandButton* expandButton = nullptr;
    QorWnd::WPtr expandButtonRef;
    QorWndTreeView* tree = nullptr;
    QorVariant caption;
    QorVariant icon;
    QorWndText::SPtr captionSprite;
    QorWndSprite::SPtr backgroundSprite;
    QorWndSprite::SPtr iconSprite;
    bool expanded = true;
    bool selected = false;
    // Whether the row is shown (no collapsed ancestor).
    bool shown = true;
    float indent = kIndent;
    float textSize = 16.0f;
};

// The row's arrow: it points right, and down while its item is expanded.
class QorWndTreeView::QorWndExpandButton : public QorWndButton {
public:
    explicit QorWndExpandButton(QorWnd* parent);
    ~QorWndExpandButton() override;
    void updateLook() override;
    void attachSprites(QorSceneGraph* graph) override;

    QorWndSprite::SPtr arrowSprite;
};

// On an expand button: a click toggles the item and gives the focus to the tree's content.
class QorWndExpandButtonHandler : public QorWnd::QorHandler {
public:
    QorWndExpandButtonHandler(QorWndTreeView* tree, QorWndTreeView::QorItem* item) : tree(tree), item(item) {}
    void onClick(QorWnd* window, int modifiers) override;

    QorWndTreeView* tree;
    QorWndTreeView::QorItem* item;
};
