import QtQuick
import QtTest

// A test case that can reach the items of a view by object name, also those created by
// repeaters and those shown in pop-ups.
TestCase {
    when: windowShown
    // A test case is hidden by default; the views under test must be shown to get input.
    visible: true

    function childrenOf(obj) {
        const found = [];
        if (obj.data !== undefined) {
            for (let i = 0; i < obj.data.length; ++i)
                found.push(obj.data[i]);
        }
        // A pop-up's entries live in its content item.
        if (obj.contentItem !== undefined && obj.contentItem && obj.data === undefined)
            found.push(obj.contentItem);
        return found;
    }

    function findAllNamed(root, name) {
        const result = [];
        const stack = [root];
        while (stack.length > 0) {
            const obj = stack.pop();
            if (!obj)
                continue;
            if (obj.objectName === name)
                result.push(obj);
            for (const child of childrenOf(obj))
                stack.push(child);
        }
        return result;
    }

    function findNamed(root, name) {
        const all = findAllNamed(root, name);
        return all.length > 0 ? all[0] : null;
    }

    // The centre of an item, in the coordinates of another.
    function centreIn(item, other) {
        return item.mapToItem(other, item.width / 2, item.height / 2);
    }
}
