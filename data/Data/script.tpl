object TEasyHolder
  P = <
    item
      Name = 'alert'
      Desc = 'Message box '
      Code.Strings = (
        'alert(|);')
    end
    item
      Name = 'do'
      Desc = 'Do while loop '
      Code.Strings = (
        'do {'
        '  |'
        '} while ();')
    end
    item
      Name = 'for'
      Desc = 'For loop '
      Code.Strings = (
        'for (var i = 0; i < |; i++) {'
        '}')
    end
    item
      Name = 'function'
      Desc = 'Function '
      Code.Strings = (
        'function |() {'
        '}')
    end
    item
      Name = 'getid'
      Desc = 'Element by id '
      Code.Strings = (
        'document.getElementById("|")')
    end
    item
      Name = 'if'
      Desc = 'If statement '
      Code.Strings = (
        'if (|) {'
        '}')
    end
    item
      Name = 'ifelse'
      Desc = 'If else statement '
      Code.Strings = (
        'if (|) {'
        '} else {'
        '}')
    end
    item
      Name = 'switch'
      Desc = 'Switch statement '
      Code.Strings = (
        'switch (|) {'
        '  case :'
        '    break;'
        '  default:'
        '}')
    end
    item
      Name = 'try'
      Desc = 'Try catch '
      Code.Strings = (
        'try {'
        '  |'
        '} catch (e) {'
        '}')
    end
    item
      Name = 'var'
      Desc = 'Variable '
      Code.Strings = (
        'var | = ;')
    end
    item
      Name = 'while'
      Desc = 'While loop '
      Code.Strings = (
        'while (|) {'
        '}')
    end>
end
